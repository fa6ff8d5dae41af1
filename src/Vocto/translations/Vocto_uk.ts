<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>AccessibilityBanner</name>
    <message>
        <location filename="../pages/home/AccessibilityBanner.qml" line="+26"/>
        <source>Accessibility permission required</source>
        <translation>Потрібен дозвіл на гарячу клавішу</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Open Settings</source>
        <translation>Відкрити налаштування</translation>
    </message>
</context>
<context>
    <name>HeroCard</name>
    <message>
        <location filename="../pages/home/HeroCard.qml" line="+35"/>
        <source>Hold %1 to dictate</source>
        <translation>Утримуйте %1, щоб диктувати</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Press and hold to dictate in any app. Vocto will transcribe, format, and paste for you.</source>
        <translation>Натисніть і утримуйте, щоб диктувати в будь-якій програмі. Vocto розпізнає, оформить і вставить текст за вас.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Tone:</source>
        <translation>Тон:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
</context>
<context>
    <name>HistoryRow</name>
    <message>
        <location filename="../pages/history/HistoryRow.qml" line="+80"/>
        <source>Raw</source>
        <translation>Розпізнаний</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Formatted</source>
        <translation>Оформлений</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Translated</source>
        <translation>Перекладений</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <location filename="../pages/history/HistoryView.qml" line="+32"/>
        <source>History</source>
        <translation>Історія</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Search transcriptions</source>
        <translation>Пошук у диктуваннях</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>No transcriptions yet</source>
        <translation>Диктувань ще немає</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>No results</source>
        <translation>Нічого не знайдено</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your voice transcriptions will appear here.</source>
        <translation>Тут з’являтимуться ваші продиктовані тексти.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No transcription matches your search.</source>
        <translation>Жодне диктування не відповідає пошуку.</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <location filename="../pages/home/HomeView.qml" line="+38"/>
        <source>Welcome back</source>
        <translation>З поверненням</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>No recent transcriptions</source>
        <translation>Нещодавніх диктувань немає</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your voice transcriptions will appear here.</source>
        <translation>Тут з’являтимуться ваші продиктовані тексти.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Recent</source>
        <translation>Нещодавні</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../pages/MainWindow.qml" line="+20"/>
        <source>Vocto</source>
        <translation>Vocto</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <location filename="../pages/menubar/MenuBarView.qml" line="+16"/>
        <source>Vocto</source>
        <translation>Vocto</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Translate</source>
        <translation>Перекладати</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Open Vocto</source>
        <translation>Відкрити Vocto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Check for Updates...</source>
        <translation>Перевірити оновлення…</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Quit</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Off</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <location filename="../pages/onboarding/OnboardingView.qml" line="+32"/>
        <source>Vocto</source>
        <translation>Vocto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Voice to text, simplified</source>
        <translation>Голос у текст — просто</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sign in with Apple</source>
        <translation>Увійти через Apple</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sign in with Google</source>
        <translation>Увійти через Google</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../shell/HotKeyManager.cpp" line="+17"/>
        <source>Another program already uses %1 as its shortcut. Choose another hotkey in the settings.</source>
        <translation>Інша програма вже використовує %1. Виберіть іншу гарячу клавішу в налаштуваннях.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>This is a Wayland session, where Vocto cannot listen for a global hotkey. Log in to an X11 session to dictate with %1.</source>
        <translation>Це сеанс Wayland, у якому Vocto не може стежити за глобальною гарячою клавішею. Увійдіть у сеанс X11, щоб диктувати з %1.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>There is no X display to listen for %1 on.</source>
        <translation>Немає дисплея X, на якому можна стежити за %1.</translation>
    </message>
    <message>
        <location filename="../shell/StartupFailure.cpp" line="+22"/>
        <source>Vocto cannot start</source>
        <translation>Vocto не може запуститися</translation>
    </message>
</context>
<context>
    <name>SettingsGeneralView</name>
    <message>
        <location filename="../pages/settings/SettingsGeneralView.qml" line="+23"/>
        <source>Hotkey</source>
        <translation>Гаряча клавіша</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hold to talk</source>
        <translation>Утримувати, щоб говорити</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Toggle</source>
        <translation>Перемикати</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Input</source>
        <translation>Введення</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Paste Method</source>
        <translation>Спосіб вставлення</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Auto</source>
        <translation>Автоматично</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Clipboard + Paste</source>
        <translation>Буфер обміну + вставлення</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keystroke</source>
        <translation>Натискання клавіш</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Character Input</source>
        <translation>Введення символів</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <location filename="../pages/settings/ShortcutRow.qml" line="+19"/>
        <location line="+14"/>
        <source>Shortcut</source>
        <translation>Сполучення клавіш</translation>
    </message>
</context>
<context>
    <name>SidebarItem</name>
    <message>
        <location filename="../pages/SidebarItem.cpp" line="+10"/>
        <source>Home</source>
        <translation>Головна</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dashboard</source>
        <translation>Панель</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>History</source>
        <translation>Історія</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dictionary</source>
        <translation>Словник</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Snippets</source>
        <translation>Фрагменти</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Microphone</source>
        <translation>Мікрофон</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Models</source>
        <translation>Моделі</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Profile</source>
        <translation>Профіль</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
</context>
<context>
    <name>SnippetEditorSheet</name>
    <message>
        <location filename="../pages/snippets/SnippetEditorSheet.qml" line="+40"/>
        <source>New Snippet</source>
        <translation>Новий фрагмент</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Snippet</source>
        <translation>Редагувати фрагмент</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Content</source>
        <translation>Вміст</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Local only</source>
        <translation>Лише на цьому комп’ютері</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>SnippetRow</name>
    <message>
        <location filename="../pages/snippets/SnippetRow.qml" line="+88"/>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
</context>
<context>
    <name>SnippetsView</name>
    <message>
        <location filename="../pages/snippets/SnippetsView.qml" line="+44"/>
        <source>Snippets</source>
        <translation>Фрагменти</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Save text templates for quick pasting.</source>
        <translation>Зберігайте шаблони тексту для швидкого вставлення.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>No snippets yet</source>
        <translation>Фрагментів ще немає</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Create text shortcuts that expand after transcription</source>
        <translation>Створюйте текстові скорочення, що розгортаються після розпізнавання</translation>
    </message>
</context>
<context>
    <name>UpdateAlert</name>
    <message>
        <location filename="../pages/update/UpdateAlert.qml" line="+28"/>
        <location line="+8"/>
        <source>Update Available</source>
        <translation>Доступне оновлення</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Update Now</source>
        <translation>Оновити зараз</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Later</source>
        <translation>Пізніше</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <location filename="../pages/update/UpdateCheckView.qml" line="+12"/>
        <source>Software Update</source>
        <translation>Оновлення програми</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Later</source>
        <translation>Пізніше</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Open Download Page</source>
        <translation>Відкрити сторінку завантаження</translation>
    </message>
</context>
<context>
    <name>vocto::HomeModel</name>
    <message>
        <location filename="../pages/home/HomeModel.cpp" line="+67"/>
        <source>unavailable</source>
        <translation>недоступно</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>loading…</source>
        <translation>завантаження…</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Recording...</source>
        <translation>Запис…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Processing...</source>
        <translation>Обробка…</translation>
    </message>
</context>
<context>
    <name>vocto::HotKeyManager</name>
    <message>
        <location filename="../shell/HotKeyManager.cpp" line="+50"/>
        <source>%1 is no key of this keyboard. Choose another hotkey in the settings.</source>
        <translation>На цій клавіатурі немає клавіші %1. Виберіть іншу гарячу клавішу в налаштуваннях.</translation>
    </message>
</context>
<context>
    <name>vocto::MenuBarModel</name>
    <message>
        <location filename="../pages/menubar/MenuBarModel.cpp" line="+39"/>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Recording...</source>
        <translation>Запис…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Processing...</source>
        <translation>Обробка…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>unavailable</source>
        <translation>недоступно</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>loading…</source>
        <translation>завантаження…</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Off</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>vocto::OnboardingModel</name>
    <message>
        <location filename="../pages/onboarding/OnboardingModel.cpp" line="+38"/>
        <source>The service&apos;s session could not be used: its expiry is missing or has passed. Please try again.</source>
        <translation>Не вдалося використати сеанс служби: строк його дії не вказано або він минув. Спробуйте ще раз.</translation>
    </message>
</context>
<context>
    <name>vocto::SidebarModel</name>
    <message>
        <location filename="../pages/main/SidebarModel.cpp" line="+18"/>
        <source>Sign in</source>
        <translation>Увійти</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Profile</source>
        <translation>Профіль</translation>
    </message>
</context>
<context>
    <name>vocto::SnippetEditorModel</name>
    <message>
        <location filename="../pages/snippets/SnippetEditorModel.cpp" line="+90"/>
        <source>The snippet could not be saved: %1</source>
        <translation>Не вдалося зберегти фрагмент: %1</translation>
    </message>
</context>
<context>
    <name>vocto::SnippetsModel</name>
    <message>
        <location filename="../pages/snippets/SnippetsModel.cpp" line="+96"/>
        <source>The snippet could not be deleted: %1</source>
        <translation>Не вдалося видалити фрагмент: %1</translation>
    </message>
</context>
<context>
    <name>vocto::TrayIcon</name>
    <message>
        <location filename="../shell/TrayIcon.cpp" line="+22"/>
        <source>Open Vocto</source>
        <translation>Відкрити Vocto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Check for Updates...</source>
        <translation>Перевірити оновлення…</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Vocto: recording</source>
        <translation>Vocto: запис</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vocto: processing</source>
        <translation>Vocto: обробка</translation>
    </message>
</context>
<context>
    <name>vocto::UpdateAlertModel</name>
    <message>
        <location filename="../pages/update/UpdateAlertModel.cpp" line="+18"/>
        <source>Vocto %1 is available. You are using %2.</source>
        <translation>Доступна Vocto %1. У вас версія %2.</translation>
    </message>
</context>
<context>
    <name>vocto::UpdateCheckModel</name>
    <message>
        <location filename="../pages/update/UpdateCheckModel.cpp" line="+15"/>
        <source>Vocto is up to date</source>
        <translation>Vocto оновлена</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A new version of Vocto is available</source>
        <translation>Доступна нова версія Vocto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Could not check for updates</source>
        <translation>Не вдалося перевірити оновлення</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>You are using version %1, the newest there is.</source>
        <translation>У вас версія %1, найновіша з наявних.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vocto %1 is available. You are using %2. Your package manager installs it, or get it from its page.</source>
        <translation>Доступна Vocto %1. У вас версія %2. Встановіть її менеджером пакунків або завантажте з її сторінки.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 Try again later.</source>
        <translation>%1 Спробуйте пізніше.</translation>
    </message>
</context>
</TS>
