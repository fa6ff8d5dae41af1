#include "VoctoKit/data/SettingsManager.h"
#include "VoctoKit/base/Files.h"
#include "VoctoKit/data/StorageLocation.h"
#include "support/TestKeychainStore.h"
#include "support/Testing.h"

#include <QRegularExpression>
#include <QSignalSpy>

namespace vocto {
namespace {

using enum Language;

class Settings : public testing::Test {
protected:
    QTemporaryDir folder;
    TestKeychainStore secrets;
    KeychainHelper keychain{secrets};
    SettingsManager settings{std::make_unique<Preferences>(folder.filePath("suite.json")), keychain};
    Preferences& suite = settings.defaults();
};

TEST_F(Settings, AFreshSuiteReadsTheFallbacksAndWritesNothing)
{
    EXPECT_EQ(settings.selectedLanguages(), (Languages{ukrainian, english}));
    EXPECT_EQ(settings.sourceLanguage(), ukrainian);
    EXPECT_EQ(settings.targetLanguage(), english);
    EXPECT_EQ(settings.tone(), "none");
    EXPECT_EQ(settings.hotkeyMode(), HotkeyMode::hold);
    EXPECT_EQ(settings.pasteMethod(), PasteMethod::automatic);
    EXPECT_EQ(settings.hotkeyKeyCode(), 49);
    EXPECT_EQ(settings.hotkeyModifiers(), 0x80000);
    EXPECT_TRUE(settings.showInDock());
    EXPECT_EQ(settings.lastAlertedVersion(), "");
    for (const bool on : {settings.translateMode(), settings.useSpellCheck(), settings.useLocalTranscription(),
             settings.useLocalCleanup(), settings.useWindowOCR()})
        EXPECT_FALSE(on);
    EXPECT_EQ(settings.selectedMicrophoneID(), std::nullopt);
    EXPECT_EQ(settings.activeSpeechModelId(), std::nullopt);
    EXPECT_EQ(settings.activeCleanupModelId(), std::nullopt);
    EXPECT_FALSE(QFile::exists(folder.filePath("suite.json")));
}

TEST_F(Settings, StoredValuesAreReadBack)
{
    settings.setSelectedLanguages({german, automatic});
    settings.setSourceLanguage(polish);
    settings.setTargetLanguage(russian);
    settings.setHotkeyMode(HotkeyMode::toggle);
    settings.setPasteMethod(PasteMethod::charInput);
    settings.setHotkeyKeyCode(0);
    settings.setHotkeyModifiers(0);
    settings.setShowInDock(false);
    settings.setSelectedLanguages({});

    const SettingsManager reread(std::make_unique<Preferences>(folder.filePath("suite.json")), keychain);
    EXPECT_EQ(reread.selectedLanguages(), Languages{});
    EXPECT_EQ(reread.sourceLanguage(), polish);
    EXPECT_EQ(reread.targetLanguage(), russian);
    EXPECT_EQ(reread.hotkeyMode(), HotkeyMode::toggle);
    EXPECT_EQ(reread.pasteMethod(), PasteMethod::charInput);
    EXPECT_EQ(reread.hotkeyKeyCode(), 0);
    EXPECT_EQ(reread.hotkeyModifiers(), 0);
    EXPECT_FALSE(reread.showInDock());
    EXPECT_EQ(suite.value<QString>("pasteMethod"), "charInput");
}

TEST_F(Settings, UnknownOrWronglyTypedValuesReadAsTheirFallbacks)
{
    suite.set("hotkeyMode", QString("Toggle"));
    suite.set("pasteMethod", QString("charinput"));
    suite.set("sourceLanguage", QString("klingon"));
    suite.set("targetLanguage", true);
    suite.set("hotkeyModifiers", QString("option"));
    suite.set("showInDock", QString("no"));
    suite.set("tone", QString("neutral"));
    EXPECT_EQ(settings.hotkeyMode(), HotkeyMode::hold);
    EXPECT_EQ(settings.pasteMethod(), PasteMethod::automatic);
    EXPECT_EQ(settings.sourceLanguage(), ukrainian);
    EXPECT_EQ(settings.targetLanguage(), english);
    EXPECT_EQ(settings.hotkeyModifiers(), 0x80000);
    EXPECT_TRUE(settings.showInDock());
    EXPECT_EQ(settings.tone(), "none");
    EXPECT_EQ(suite.value<QString>("tone"), "neutral"); // fallbacks are never written back

    suite.set("tone", QString(""));
    EXPECT_EQ(settings.tone(), "");
    // A present key code that is no number reads as 0, like one stored as 0.
    suite.set("hotkeyKeyCode", QString("space"));
    EXPECT_EQ(settings.hotkeyKeyCode(), 0);
}

TEST_F(Settings, ALanguageListThatDoesNotDecodeReadsAsTheDefaultList)
{
    for (const QByteArray& stored : {QByteArray("not json"), QByteArray(R"(["english","Klingon"])"),
             QByteArray(R"({"a": 1})"), QByteArray("[\"caf\xc3\"]")}) {
        suite.set("selectedLanguages", stored);
        EXPECT_EQ(settings.selectedLanguages(), (Languages{ukrainian, english})) << stored.toStdString();
    }
    suite.set("selectedLanguages", QString(R"(["english"])")); // text, not data
    EXPECT_EQ(settings.selectedLanguages(), (Languages{ukrainian, english}));
}

TEST_F(Settings, NoneRemovesTheKey)
{
    settings.setSelectedMicrophoneID("usb-mic");
    settings.setActiveSpeechModelId("base");
    EXPECT_EQ(settings.selectedMicrophoneID(), "usb-mic");
    settings.setSelectedMicrophoneID(std::nullopt);
    settings.setActiveSpeechModelId(std::nullopt);
    EXPECT_FALSE(suite.contains("selectedMicrophoneID"));
    EXPECT_EQ(settings.activeSpeechModelId(), std::nullopt);
}

TEST_F(Settings, AnnouncesEachChangeByTheNameOfItsGetter)
{
    QSignalSpy changes(&settings, &SettingsManager::changed);
    settings.setTone("formal");
    settings.setTone("formal");
    settings.setUseLocalTranscription(true);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toString(), "tone");
    EXPECT_EQ(changes.at(1).at(0).toString(), "useLocalTranscription");
}

class DeviceIdentifier : public Settings {
protected:
    QString file = StorageLocation::directory() + "/device_id";
};

TEST_F(DeviceIdentifier, IsMadeOnceAndKept)
{
    const auto id = settings.deviceID();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$").match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(files::read(file), id.toUtf8());
    EXPECT_EQ(settings.deviceID(), id);
    EXPECT_TRUE(secrets.dict.isEmpty());
}

TEST_F(DeviceIdentifier, ComesTrimmedFromItsFile)
{
    files::writeAtomically(file, "  ABC-123 \n");
    EXPECT_EQ(settings.deviceID(), "ABC-123");
}

TEST_F(DeviceIdentifier, ComesFromTheKeychainWhenTheFileHasNone)
{
    files::writeAtomically(file, "   \n");
    secrets.dict.insert("vocto_device_id", " FROM-KEYCHAIN");
    suite.set("vocto_device_id", QString("FROM-SUITE"));
    await(keychain.load({"vocto_device_id"}));
    EXPECT_EQ(settings.deviceID(), " FROM-KEYCHAIN");
    EXPECT_EQ(files::read(file), " FROM-KEYCHAIN");
    EXPECT_EQ(secrets.dict.value("vocto_device_id"), " FROM-KEYCHAIN");
    EXPECT_TRUE(suite.contains("vocto_device_id"));
}

TEST_F(DeviceIdentifier, MovesTheLegacySuiteKeyIntoItsFile)
{
    suite.set("vocto_device_id", QString("FROM-SUITE"));
    EXPECT_EQ(settings.deviceID(), "FROM-SUITE");
    EXPECT_EQ(files::read(file), "FROM-SUITE");
    EXPECT_FALSE(suite.contains("vocto_device_id"));
}

TEST_F(DeviceIdentifier, KeepsTheLegacyKeyWhenTheFileCannotBeWritten)
{
    files::createDirectory(files::dataHome());
    files::createFile(StorageLocation::directory()); // a file where the folder should be
    suite.set("vocto_device_id", QString("FROM-SUITE"));
    const LogCapture log;
    EXPECT_EQ(settings.deviceID(), "FROM-SUITE");
    EXPECT_TRUE(suite.contains("vocto_device_id"));
}

TEST(SharedContainer, IsMissingForPreferencesAlone)
{
    TestKeychainStore secrets;
    KeychainHelper keychain(secrets);
    const QTemporaryDir folder;
    const SettingsManager settings(std::make_unique<Preferences>(folder.filePath("suite.json")), keychain);
    EXPECT_FALSE(settings.hasSharedContainer());
    EXPECT_EQ(settings.sharedContainerPath(), "nil");
    EXPECT_EQ(settings.resultFileDiagnostics(), "url=nil");
    EXPECT_EQ(settings.sharedContainerListing(), "noContainer");
}

TEST(SharedContainer, HoldsAnEmptyResultFileFromTheStart)
{
    TestKeychainStore secrets;
    KeychainHelper keychain(secrets);
    const SettingsManager settings("group.com.marden.vocto", keychain);
    ASSERT_TRUE(settings.hasSharedContainer());
    const auto container = settings.sharedContainerPath();
    EXPECT_EQ(files::read(container + "/transcription_result.txt"), "");
    EXPECT_EQ(settings.resultFileDiagnostics(), "st:0,rd:0");
    EXPECT_EQ(settings.sharedContainerListing(), "transcription_result.txt");

    files::writeAtomically(container + "/transcription_result.txt", "twelve bytes");
    const SettingsManager again("group.com.marden.vocto", keychain);
    EXPECT_EQ(again.resultFileDiagnostics(), "st:12,rd:12"); // an existing file stays as it is
    ASSERT_TRUE(QFile::remove(container + "/transcription_result.txt"));
    EXPECT_EQ(again.resultFileDiagnostics(), "stat_err:2");
    EXPECT_EQ(again.sharedContainerListing(), "empty");
    ASSERT_TRUE(QDir(container).removeRecursively());
    EXPECT_EQ(again.sharedContainerListing(), "dirMissing");
}

} // namespace
} // namespace vocto
