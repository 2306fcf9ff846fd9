// The plug-in's calls made for real: static methods of the Java class com.helper.GameHelper, through JNI.
#pragma once

#include "platform/bridge/NativeBridge.h"

#include <jni.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class JniBridge : public NativeBridge {
public:
    // Looks the plug-in class up once, so build it on a thread that sees the app's classes (on Android the
    // main Java thread). Calls must come from threads attached to `vm`; on any other thread, or without
    // the class, a call does nothing.
    explicit JniBridge(JavaVM* vm);
    ~JniBridge() override;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // Each call runs the Java method of the same name; a Java exception is cleared and logged, and the
    // call gives 0 or an empty text.
    void Vibration(int type) override;
    void ShareText(const std::string& text) override;
    void ShareFBImage(const std::string& path, const std::string& url, const std::string& title) override;
    void authenLeaderboard(const std::string& id) override;
    void ShowLeaderboard() override;
    void SubmitScore(int score, const std::string& id) override;
    int GetWithBanner() override;
    int GetHeighBanner() override;
    std::string GetDeviceTestAdmob() override;
    std::string GetDeviceTestFb() override;

    // True when the plug-in class was found.
    bool IsAvailable() const { return helperClass != nullptr; }

private:
    using Argument = std::variant<int, std::string_view>;

    // The calling thread's environment, or null with a logged line when the thread is not attached.
    JNIEnv* Env() const;
    // Calls the static method with ints as Java ints and texts as Java strings; the value is the method's
    // result, or empty when the method is missing or threw.
    std::optional<jvalue> Call(const char* name, const char* signature,
                               std::initializer_list<Argument> arguments) const;
    int CallInt(const char* name) const;
    std::string CallText(const char* name) const;

    JavaVM* vm;
    jclass helperClass = nullptr;
};

}  // namespace engine
