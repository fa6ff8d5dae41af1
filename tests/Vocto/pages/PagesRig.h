#pragma once

#include "Vocto/shell/ToneCatalog.h"
#include "VoctoKit/account/AuthManager.h"
#include "VoctoKit/audio/AudioRecorder.h"
#include "VoctoKit/dictation/DeepgramTokenManager.h"
#include "VoctoKit/dictation/VoctoEngine.h"
#include "VoctoKit/service/ServiceSession.h"
#include "support/FakeClock.h"
#include "support/FakeSoundServer.h"
#include "support/ScriptedPeer.h"
#include "support/TestData.h"
#include "support/Testing.h"

namespace vocto {

/// The services that the pages show, real, against a scripted service and a sound server that the test plays.
struct PagesRig {
    PagesRig() { qputenv("TMPDIR", temporary.path().toUtf8()); }
    ~PagesRig() { qunsetenv("TMPDIR"); }

    void signIn()
    {
        auth.saveWebSession("token", QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate), {}, "apple");
    }
    void answerTones(int status, const QByteArray& body)
    {
        peer.on("GET", "/v1/tones", ScriptedPeer::Response::json(status, body));
    }

    QTemporaryDir temporary;
    TestData data;
    FakeClock clock;
    FakeSoundServer sound;
    ScriptedPeer peer;
    ServiceSession network{Endpoints{.apiOrigin = peer.origin()}, clock, {}};
    AudioRecorder recorder{sound, clock};
    AuthManager auth{data.settings, data.keychain, network};
    DeepgramTokenManager tokens{auth, network, clock};
    VoctoEngine engine{
        data.settings, recorder, data.history, data.dictionary, data.snippets, auth, tokens, network, clock};
    ToneCatalog toneCatalog{auth, data.settings, network};
};

/// Loads a window of the application for real; any warning of the engine fails the test that reads `warnings`.
QStringList qmlWarnings(const QString& logText);

} // namespace vocto
