/*
 * Forwards each plug-in call to a static Java method and turns the result back into C++ values.
 * The public methods only give the method's name and JNI signature; Call converts the arguments,
 * invokes the method and checks for exceptions, and CallInt and CallText unwrap what it returns.
 * The constructor's global class reference serves all later calls, while the JNIEnv is fetched
 * afresh for each, because it belongs to one thread. Threw clears a pending exception before
 * further JNI work, most of which is forbidden until then.
 */
#include "platform/bridge/JniBridge.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

// FindClass wants slashes between the package parts, not dots.
constexpr const char* kHelperClass = "com/helper/GameHelper";
// Java strings are UTF-16 in the machine's byte order; NewStringUTF's "modified UTF-8" would garble emoji.
constexpr const char* kUtf16 = SDL_BYTEORDER == SDL_LIL_ENDIAN ? "UTF-16LE" : "UTF-16BE";

// The game's thread never returns to Java, so each local reference is freed as soon as it is used.
struct LocalDeleter {
    JNIEnv* env;
    void operator()(jobject ref) const { env->DeleteLocalRef(ref); }
};
// Owns a JNI local reference; for a null one the deleter does not run.
template <typename T>
using Local = std::unique_ptr<std::remove_pointer_t<T>, LocalDeleter>;

using SdlText = std::unique_ptr<char, decltype(&SDL_free)>;

// Copies the text out as UTF-8; a null or empty Java string, or a failed conversion, gives an
// empty one. For "hi" the buffer holds three units, the last left at zero, so 6 bytes are
// converted.
std::string FromJava(JNIEnv* env, jstring text) {
    const jsize length = text ? env->GetStringLength(text) : 0;
    if (length == 0) return {};
    std::vector<jchar> units(length + 1);  // SDL converts the terminator too and relies on it
    env->GetStringRegion(text, 0, length, units.data());
    const SdlText utf8(SDL_iconv_string("UTF-8", kUtf16, reinterpret_cast<const char*>(units.data()),
                                        units.size() * sizeof(jchar)),
                       SDL_free);
    return utf8 ? std::string(utf8.get()) : std::string();
}

// Null with an OutOfMemoryError pending when the JVM has no room for the text.
Local<jstring> ToJava(JNIEnv* env, std::string_view text) {
    // A string_view need not end in a zero, so a terminated copy is made, and its extra byte is
    // converted too. The view below finds its length by searching for that zero, so the text ends
    // at the first zero it contains.
    const std::string terminated(text);
    const SdlText utf16(SDL_iconv_string(kUtf16, "UTF-8", terminated.c_str(), terminated.size() + 1),
                        SDL_free);
    // Text that cannot be converted becomes an empty Java string.
    const std::u16string_view units = utf16 ? reinterpret_cast<const char16_t*>(utf16.get()) : u"";
    return Local<jstring>(env->NewString(reinterpret_cast<const jchar*>(units.data()), units.size()),
                          LocalDeleter{env});
}

// The exception's own words (its toString), for the log.
std::string Describe(JNIEnv* env, jthrowable error) {
    // The exception being described must be cleared already, or these calls would not be allowed.
    // If looking up or running toString throws as well, that second exception is cleared and a
    // fixed phrase is used.
    const Local<jclass> type(env->GetObjectClass(error), LocalDeleter{env});
    const jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    const Local<jstring> text(
        toString ? static_cast<jstring>(env->CallObjectMethod(error, toString)) : nullptr, LocalDeleter{env});
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "an exception";
    }
    return FromJava(env, text.get());
}

// True when the last JNI call threw; the exception is cleared and logged so the game carries on.
bool Threw(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    // The reference is taken before the clear, after which the JVM no longer reports the
    // exception.
    const Local<jthrowable> error(env->ExceptionOccurred(), LocalDeleter{env});
    env->ExceptionClear();
    Log::Warning(what + " failed: " + Describe(env, error.get()));
    return true;
}

}  // namespace

JniBridge::JniBridge(JavaVM* vm) : vm(vm) {
    JNIEnv* env = Env();
    if (!env) return;
    const Local<jclass> found(env->FindClass(kHelperClass), LocalDeleter{env});
    if (Threw(env, "loading the plug-in class com.helper.GameHelper")) return;
    // FindClass gives a local reference, valid only on this thread and until it is freed; the
    // global one lasts until the destructor. After the earlier returns helperClass stays null, and
    // each call gives up at once.
    helperClass = static_cast<jclass>(env->NewGlobalRef(found.get()));
}

JniBridge::~JniBridge() {
    if (!helperClass) return;
    if (JNIEnv* env = Env()) env->DeleteGlobalRef(helperClass);
}

void JniBridge::Vibration(int type) {
    Call("Vibration", "(I)V", {type});
}

void JniBridge::ShareText(const std::string& text) {
    // The argument is only a view of the text, which is enough because Call copies it into a Java
    // string before returning.
    Call("ShareText", "(Ljava/lang/String;)V", {text});
}

void JniBridge::ShareFBImage(const std::string& path, const std::string& url, const std::string& title) {
    Call("ShareFBImage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", {path, url, title});
}

void JniBridge::authenLeaderboard(const std::string& id) {
    Call("authenLeaderboard", "(Ljava/lang/String;)V", {id});
}

void JniBridge::ShowLeaderboard() {
    Call("ShowLeaderboard", "()V", {});
}

void JniBridge::SubmitScore(int score, const std::string& id) {
    Call("SubmitScore", "(ILjava/lang/String;)V", {score, id});
}

int JniBridge::GetWithBanner() {
    return CallInt("GetWithBanner");
}

int JniBridge::GetHeighBanner() {
    return CallInt("GetHeighBanner");
}

std::string JniBridge::GetDeviceTestAdmob() {
    return CallText("GetDeviceTestAdmob");
}

std::string JniBridge::GetDeviceTestFb() {
    return CallText("GetDeviceTestFb");
}

JNIEnv* JniBridge::Env() const {
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        // Attaching here would leave a thread that later ends attached, which Android punishes.
        Log::Warning("this thread is not attached to the JVM: the plug-in call does nothing");
        return nullptr;
    }
    return static_cast<JNIEnv*>(env);
}

std::optional<jvalue> JniBridge::Call(const char* name, const char* signature,
                                      std::initializer_list<Argument> arguments) const {
    JNIEnv* env = helperClass ? Env() : nullptr;
    if (!env) return std::nullopt;
    const std::string what = std::string("plug-in call GameHelper.") + name;
    // A wrong name or signature raises NoSuchMethodError here, so the call ends with a log line
    // and no value.
    const jmethodID method = env->GetStaticMethodID(helperClass, name, signature);
    if (Threw(env, what)) return std::nullopt;

    // Owns the Java strings until the method has returned; the jvalues hold only bare references
    // to them.
    std::vector<Local<jstring>> texts;
    std::vector<jvalue> values;
    for (const Argument& argument : arguments) {
        jvalue value{};
        if (const int* number = std::get_if<int>(&argument)) {
            value.i = *number;
        } else {
            texts.push_back(ToJava(env, std::get<std::string_view>(argument)));
            value.l = texts.back().get();
        }
        values.push_back(value);
    }
    // Catches a string that could not be created, before the method would be invoked with an
    // exception pending.
    if (Threw(env, what)) return std::nullopt;

    jvalue result{};
    switch (std::strchr(signature, ')')[1]) {
        case 'V':
            env->CallStaticVoidMethodA(helperClass, method, values.data());
            break;
        case 'I':
            result.i = env->CallStaticIntMethodA(helperClass, method, values.data());
            break;
        default:
            result.l = env->CallStaticObjectMethodA(helperClass, method, values.data());
            break;
    }
    if (Threw(env, what)) return std::nullopt;
    // An object result is a local reference that the caller must free, as CallText does.
    return result;
}

int JniBridge::CallInt(const char* name) const {
    const std::optional<jvalue> result = Call(name, "()I", {});
    // A failed call and a true 0 look the same to the caller.
    return result ? result->i : 0;
}

std::string JniBridge::CallText(const char* name) const {
    const std::optional<jvalue> result = Call(name, "()Ljava/lang/String;", {});
    if (!result) return {};
    // Call has just succeeded on this thread, so the environment is there.
    JNIEnv* env = Env();
    const Local<jobject> text(result->l, LocalDeleter{env});
    return FromJava(env, static_cast<jstring>(text.get()));
}

}  // namespace engine
