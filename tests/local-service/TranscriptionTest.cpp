#include "ServiceFixture.h"

#include "transcription/PipelineTranscriber.h"

#include "support/Models.h"

#include <QJsonArray>
#include <QProcess>

namespace vocto::local {

namespace {

const QString clip = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0880.wav";
const QString words = "he was not an ill disposed young man";

/// Lends every service of a test the one loaded model.
class LentTranscriber final : public Transcriber {
public:
    explicit LentTranscriber(Transcriber& owner)
        : m_owner(owner)
    {
    }
    bool isReady() const override { return m_owner.isReady(); }
    Task<Transcript> transcribe(TranscriptionRequest request) override
    {
        return m_owner.transcribe(std::move(request));
    }

private:
    Transcriber& m_owner;
};

class TranscriptionTest : public ServiceTest {
protected:
    void SetUp() override
    {
        const auto model = requireModel(speechModel);
        if (model.isEmpty())
            return;
        static std::unique_ptr<PipelineTranscriber> loaded;
        if (!loaded)
            loaded = await(PipelineTranscriber::load(model));
        restartWith(std::make_unique<LentTranscriber>(*loaded));
        token = signIn();
    }

    /// The clip as the recorder writes it: "-f mp4" for the file, "-f adts" for the stream.
    QByteArray encoded(const QString& input, const QStringList& format)
    {
        const auto output = folder.filePath("encoded");
        const auto status = QProcess::execute("ffmpeg",
            QStringList{"-loglevel", "error", "-y"} + input.split(' ')
                + QStringList{"-ac", "1", "-ar", "16000", "-c:a", "aac", "-b:a", "64k"} + format + QStringList{output});
        EXPECT_EQ(status, 0);
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    Answer upload(const QByteArray& audio)
    {
        const QByteArray boundary = "B0UNDARY";
        const auto part = [&](const QByteArray& name, const QByteArray& value) {
            return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value
                + "\r\n";
        };
        const auto body = "--" + boundary
            + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"audio.m4a\"\r\nContent-Type: "
              "audio/mp4\r\n\r\n"
            + audio + "\r\n" + part("language", "[\"en\"]") + part("main_language", "en")
            + part("recording_duration_ms", "2600") + "--" + boundary + "--\r\n";
        return send(
            "POST", "/v1/transcribe", body, token, "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n");
    }

    static QJsonObject settings()
    {
        return {{"languages", QJsonArray{"en"}}, {"main_language", "en"}, {"tone", "none"}, {"translate", false},
            {"target_language", "en"}, {"dictionary", QJsonArray{}}};
    }

    QString token;
};

TEST_F(TranscriptionTest, TranscribesAnUploadAndSaysWhenNobodySpoke)
{
    const auto answer = upload(encoded("-i " + clip, {"-f", "mp4"}));
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    EXPECT_EQ(answer.json().value("provider"), "local");
    EXPECT_THAT(answer.json().value("text").toString().toLower(), HasText("young man"));

    const auto silence = upload(encoded("-f lavfi -t 2 -i anullsrc=r=16000:cl=mono", {"-f", "mp4"}));
    EXPECT_EQ(silence.status, 422) << silence.body.toStdString();
    EXPECT_EQ(silence.errorCode(), "no_speech");
    EXPECT_EQ(upload("this is no audio").status, 422);
}

TEST_F(TranscriptionTest, TranscribesOnTheSocketInOneShotAndStreamed)
{
    SocketClient socket(port());
    socket.sendJson({{"type", "auth"}, {"token", token}});
    ASSERT_EQ(socket.next().value("streaming_upload_enabled"), true);

    auto oneShot = settings();
    oneShot.insert("type", "transcribe");
    oneShot.insert("recording_duration_ms", 2600);
    oneShot.insert("audio_format", "m4a");
    socket.sendJson(oneShot);
    socket.sendBinary(encoded("-i " + clip, {"-f", "mp4"}));
    const auto first = socket.next();
    EXPECT_EQ(first.value("type"), "result") << first.value("message").toString().toStdString();
    EXPECT_THAT(first.value("text").toString().toLower(), HasText("young man"));

    auto start = settings();
    start.insert("type", "transcribe_start");
    start.insert("session_id", "S-1");
    start.insert("audio_format", "aac");
    socket.sendJson(start);
    // Chunks cut anywhere, as the recorder's come.
    const auto stream = encoded("-i " + clip, {"-f", "adts"});
    for (qsizetype offset = 0; offset < stream.size(); offset += 1000)
        socket.sendBinary(stream.mid(offset, 1000));
    socket.sendJson({{"type", "audio_end"}, {"session_id", "S-1"}, {"recording_duration_ms", 2600}});
    const auto streamed = socket.next();
    EXPECT_EQ(streamed.value("type"), "result") << streamed.value("message").toString().toStdString();
    // The last word too.
    EXPECT_THAT(streamed.value("text").toString().toLower(), HasText("young man"));
    EXPECT_EQ(streamed.value("raw_text"), streamed.value("text"));
}

} // namespace

} // namespace vocto::local
