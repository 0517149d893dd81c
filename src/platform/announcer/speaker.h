#pragma once
// What the announcer says aloud: the workstation's text-to-speech engine when there is one, else
// nothing. Tests give the character a SilentSpeaker and read what it was asked to say.
#include <QStringList>
#include <functional>
#include <memory>

namespace announcer {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Starts saying text; done runs once it has been said, or at once when it cannot be said.
    virtual void say(const QString& text, std::function<void()> done) = 0;
    // Stops what is being said; its done does not run.
    virtual void stop() = 0;
};

// Says nothing and finishes at once; keeps every text it was given, in order.
class SilentSpeaker : public Speaker {
public:
    void say(const QString& text, std::function<void()> done) override
    {
        said << text;
        done();
    }
    void stop() override {}
    QStringList said;
};

// The engine's voice when the program is built with speech and an engine answers; else silence.
std::unique_ptr<Speaker> makeSpeaker();

}  // namespace announcer
