// The JNI bridge against a real JVM: the Java stand-in of com.helper.GameHelper records what arrives.
#include "core/Config.h"
#include "platform/bridge/JniBridge.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

using engine::JniBridge;
using tarrow::Config;

namespace {

// One JVM per process: the invocation API cannot start a second one.
JavaVM* TestJvm() {
    // The static is filled on the first call, and each later call gets the same pointer. A failed
    // start is remembered too, as null, and is not tried again.
    static JavaVM* vm = [] {
        std::string classPath = "-Djava.class.path=" TARROW_TEST_JAVA_CLASSES;
        // The options point into classPath and do not copy it, so the string has to live until
        // JNI_CreateJavaVM returns. The second option makes the JVM check how JNI is used, such as
        // calls made while an exception is pending.
        JavaVMOption options[] = {{classPath.data(), nullptr}, {const_cast<char*>("-Xcheck:jni"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = std::size(options);
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The thread that creates the JVM is attached to it from then on, which is why the fixture
        // can later ask for its environment without attaching.
        const jint status = JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args);
        return status == JNI_OK ? created : nullptr;
    }();
    return vm;
}

class BridgeJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(vm, nullptr) << "no JVM";
        ASSERT_TRUE(bridge.IsAvailable());
        // The Java recorder lives as long as the JVM, which all tests share. Emptying it here
        // keeps calls of an earlier test out of this one's list.
        TakeCalls();
    }

    // What the Java side recorded since the last look, each call as the Java string it made.
    std::vector<std::u16string> TakeCalls() {
        // The frame holds the class and array references, and PopLocalFrame releases them
        // together. The strings are released one by one in the loop, so a long list does not
        // outgrow the 16 places.
        env->PushLocalFrame(16);
        const jclass helper = env->FindClass("com/helper/GameHelper");
        const jmethodID take = env->GetStaticMethodID(helper, "takeCalls", "()[Ljava/lang/String;");
        const auto calls = static_cast<jobjectArray>(env->CallStaticObjectMethod(helper, take));
        std::vector<std::u16string> result;
        EXPECT_FALSE(env->ExceptionCheck()) << "takeCalls threw";
        for (jsize i = 0; i < env->GetArrayLength(calls); ++i) {
            const auto call = static_cast<jstring>(env->GetObjectArrayElement(calls, i));
            // The text is copied as UTF-16 units, without a detour through JNI's modified UTF-8,
            // which encodes emoji differently from ordinary UTF-8. An emoji counts as two units
            // here, in the length as well as in the copy.
            std::u16string text(env->GetStringLength(call), u'\0');
            env->GetStringRegion(call, 0, text.size(), reinterpret_cast<jchar*>(text.data()));
            result.push_back(text);
            env->DeleteLocalRef(call);
        }
        env->PopLocalFrame(nullptr);
        return result;
    }
    // Makes the next Java call throw.
    void FailNextCall() {
        const jclass helper = env->FindClass("com/helper/GameHelper");
        // "Z" is JNI's signature for a boolean. The flag works for one call only: the throwing
        // test sets it anew for each case and expects the call after the last case to succeed.
        env->SetStaticBooleanField(helper, env->GetStaticFieldID(helper, "failNext", "Z"), JNI_TRUE);
        env->DeleteLocalRef(helper);
    }

    // The three members are initialized in this order, and both env and bridge need vm. Without a
    // JVM env stays null, and SetUp stops the test before it is used.
    JavaVM* vm = TestJvm();
    JNIEnv* env = [this] {
        void* found = nullptr;
        if (vm) vm->GetEnv(&found, JNI_VERSION_1_8);
        return static_cast<JNIEnv*>(found);
    }();
    JniBridge bridge{vm};
};

TEST_F(BridgeJniTest, EveryCallReachesItsJavaMethodWithItsArgumentsAndResult) {
    bridge.Vibration(1);
    // The accents and the emoji must survive the conversion from UTF-8 to a Java string, and the
    // admob id below tests the way back. The empty text must arrive as an empty argument rather
    // than be skipped.
    bridge.ShareText("Chia sẻ Tiếng Việt 😀");
    bridge.ShareText("");
    bridge.ShareFBImage("/data/screenshot.jpg", Config::LINK_APP, "Tiêu đề 🎯");
    bridge.authenLeaderboard(Config::LEADER_ID_LEVEL);
    bridge.ShowLeaderboard();
    bridge.SubmitScore(-42, Config::LEADER_ID_STAR);
    EXPECT_EQ(bridge.GetWithBanner(), 320);
    EXPECT_EQ(bridge.GetHeighBanner(), 50);
    EXPECT_EQ(bridge.GetDeviceTestAdmob(), "admob-Tiếng Việt-😀");
    EXPECT_EQ(bridge.GetDeviceTestFb(), "fb-test-id");

    EXPECT_FALSE(env->ExceptionCheck());
    // The link and the leaderboard ids are written out here, though the calls take them from
    // Config, so a change there needs the same change in this list.
    const std::vector<std::u16string> expected = {
        u"Vibration(I) 1",
        u"ShareText(String) Chia sẻ Tiếng Việt 😀",
        u"ShareText(String) ",
        u"ShareFBImage(String,String,String) /data/screenshot.jpg|"
        u"https://play.google.com/store/apps/details?id=com.game.tarrow.blockshot|Tiêu đề 🎯",
        u"authenLeaderboard(String) com.game.tarrow.blockshot.highscore.level",
        u"ShowLeaderboard()",
        u"SubmitScore(I,String) -42|com.game.tarrow.blockshot.highscore.star",
        u"GetWithBanner()",
        u"GetHeighBanner()",
        u"GetDeviceTestAdmob()",
        u"GetDeviceTestFb()",
    };
    EXPECT_EQ(TakeCalls(), expected);
}

TEST_F(BridgeJniTest, AThrowingPluginIsLoggedAndGivesTheNeutralValue) {
    struct Case {
        const char* method;
        std::function<std::string(JniBridge&)> call;
        std::string neutral;
    };
    const Case cases[] = {
        {"Vibration", [](JniBridge& b) { return b.Vibration(1), ""; }, ""},
        {"ShareFBImage", [](JniBridge& b) { return b.ShareFBImage("p", "u", "t"), ""; }, ""},
        {"SubmitScore", [](JniBridge& b) { return b.SubmitScore(1, "id"), ""; }, ""},
        {"GetWithBanner", [](JniBridge& b) { return std::to_string(b.GetWithBanner()); }, "0"},
        {"GetHeighBanner", [](JniBridge& b) { return std::to_string(b.GetHeighBanner()); }, "0"},
        {"GetDeviceTestAdmob", [](JniBridge& b) { return b.GetDeviceTestAdmob(); }, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case makes the count of one line apply to that call alone.
        LogCapture log;
        FailNextCall();
        EXPECT_EQ(c.call(bridge), c.neutral) << c.method;
        // The bridge has to clear the Java exception itself. Most JNI functions may not be called
        // while one is pending, so the next FailNextCall would already be in trouble.
        EXPECT_FALSE(env->ExceptionCheck()) << c.method;
        ASSERT_EQ(log.lines.size(), 1u) << c.method;
        EXPECT_NE(log.lines[0].find(std::string("GameHelper.") + c.method), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find("IllegalStateException"), std::string::npos) << log.lines[0];
    }
    // The plug-in works again at once.
    EXPECT_EQ(bridge.GetWithBanner(), 320);
    // The six calls that threw left no record, so only the successful one is listed.
    EXPECT_EQ(TakeCalls(), std::vector<std::u16string>{u"GetWithBanner()"});
}

TEST_F(BridgeJniTest, AThreadTheJvmDoesNotKnowGetsNothingAndNoCrash) {
    LogCapture log;
    // The start value of -1 is not a possible answer here, so 0 proves that the bridge did return
    // its neutral value.
    int width = -1;
    // A JNI environment belongs to one thread, and a plain std::thread is not attached to the JVM.
    // The join comes before width is read, and TakeCalls runs back on the test's own thread, where
    // env is valid.
    std::thread([&] { width = bridge.GetWithBanner(); }).join();
    EXPECT_EQ(width, 0);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(TakeCalls().empty());
}

}  // namespace
