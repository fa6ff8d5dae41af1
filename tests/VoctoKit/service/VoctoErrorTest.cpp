#include "VoctoKit/service/VoctoError.h"
#include "support/Testing.h"

namespace vocto {
namespace {

TEST(VoctoError, MessagesShowTheStatusAndTheDetailUnchanged)
{
    EXPECT_EQ(VoctoError::transcriptionFailed(0, "WebSocket not connected").errorDescription(),
        "Transcription failed (HTTP 0): WebSocket not connected");
    EXPECT_EQ(VoctoError::requestFailed(500, "").errorDescription(), "Request failed (HTTP 500): ");
    EXPECT_EQ(VoctoError::formattingFailed(-1, "x").errorDescription(), "Formatting failed (HTTP -1): x");
    EXPECT_EQ(VoctoError::recordingFailed("busy").errorDescription(), "Recording failed: busy");
    EXPECT_EQ(VoctoError::microphoneNotFound().errorDescription(),
        QString::fromUtf8("Selected microphone not found \u2014 it may have been disconnected."));
    EXPECT_EQ(VoctoError::noSpeechDetected().errorDescription(), "Could not recognize speech");
    EXPECT_EQ(messageOf(VoctoError::unauthorized()), "Session expired. Please sign in again.");
}

TEST(VoctoError, EqualOnlyForTheSameCaseStatusAndText)
{
    EXPECT_EQ(VoctoError::formattingFailed(404, "x"), VoctoError::formattingFailed(404, "x"));
    EXPECT_NE(VoctoError::formattingFailed(404, "x"), VoctoError::transcriptionFailed(404, "x"));
    EXPECT_NE(VoctoError::formattingFailed(404, "x"), VoctoError::formattingFailed(404, "y"));
    EXPECT_NE(VoctoError::formattingFailed(404, "x"), VoctoError::formattingFailed(500, "x"));
    EXPECT_EQ(VoctoError::recordingFailed("a"), VoctoError::recordingFailed("a"));
    EXPECT_NE(VoctoError::recordingFailed("a"), VoctoError::recordingFailed("b"));
    EXPECT_EQ(VoctoError::unauthorized(), VoctoError::unauthorized());
    EXPECT_NE(VoctoError::unauthorized(), VoctoError::notAuthenticated());
    // Canonically equivalent texts: a precomposed letter and the letter with a combining accent.
    EXPECT_EQ(VoctoError::requestFailed(1, QString::fromUtf8("\u00e9")), VoctoError::requestFailed(1, "e\u0301"));
}

} // namespace
} // namespace vocto
