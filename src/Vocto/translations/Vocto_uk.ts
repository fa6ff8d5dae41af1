<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>AccessibilityBanner</name>
    <message>
        <source>Open Settings</source>
        <translation>Відкрити налаштування</translation>
    </message>
    <message>
        <source>Vocto cannot listen for %1</source>
        <translation>Vocto не може слухати %1</translation>
    </message>
    <message>
        <source>%1 is taken by another program</source>
        <translation>%1 зайнято іншою програмою</translation>
    </message>
    <message>
        <source>Your desktop asks about Vocto&apos;s shortcut</source>
        <translation>Стільниця питає про скорочення для Vocto</translation>
    </message>
    <message>
        <source>Pasting into other programs</source>
        <translation>Вставлення в інші програми</translation>
    </message>
</context>
<context>
    <name>Achievement</name>
    <message>
        <source>achievement.first_words.name</source>
        <extracomment>First Words</extracomment>
        <translation>Перші слова</translation>
    </message>
    <message>
        <source>achievement.thousand_club.name</source>
        <extracomment>Thousand Club</extracomment>
        <translation>Клуб тисячі</translation>
    </message>
    <message>
        <source>achievement.novelist.name</source>
        <extracomment>Novelist</extracomment>
        <translation>Романіст</translation>
    </message>
    <message>
        <source>achievement.encyclopedia.name</source>
        <extracomment>Encyclopedia</extracomment>
        <translation>Енциклопедія</translation>
    </message>
    <message>
        <source>achievement.speed_talker.name</source>
        <extracomment>Speed Talker</extracomment>
        <translation>Швидкомовець</translation>
    </message>
    <message>
        <source>achievement.auctioneer.name</source>
        <extracomment>Auctioneer</extracomment>
        <translation>Аукціоніст</translation>
    </message>
    <message>
        <source>achievement.rapper.name</source>
        <extracomment>Rapper</extracomment>
        <translation>Репер</translation>
    </message>
    <message>
        <source>achievement.cross_platform.name</source>
        <extracomment>Cross-Platform</extracomment>
        <translation>Кросплатформність</translation>
    </message>
    <message>
        <source>achievement.night_owl.name</source>
        <extracomment>Night Owl</extracomment>
        <translation>Нічна сова</translation>
    </message>
    <message>
        <source>achievement.early_bird.name</source>
        <extracomment>Early Bird</extracomment>
        <translation>Рання пташка</translation>
    </message>
    <message>
        <source>achievement.marathon.name</source>
        <extracomment>Marathon</extracomment>
        <translation>Марафон</translation>
    </message>
    <message>
        <source>achievement.streak_7.name</source>
        <extracomment>Weekly Warrior</extracomment>
        <translation>Воїн тижня</translation>
    </message>
    <message>
        <source>achievement.streak_30.name</source>
        <extracomment>Monthly Master</extracomment>
        <translation>Майстер місяця</translation>
    </message>
    <message>
        <source>achievement.streak_100.name</source>
        <extracomment>Voice Centurion</extracomment>
        <translation>Голосовий центуріон</translation>
    </message>
</context>
<context>
    <name>AchievementsGrid</name>
    <message>
        <source>Earned: %1</source>
        <translation>Здобуто: %1</translation>
    </message>
    <message>
        <source>Not yet earned: %1</source>
        <translation>Ще не здобуто: %1</translation>
    </message>
</context>
<context>
    <name>DashboardView</name>
    <message>
        <source>Dashboard</source>
        <translation>Панель</translation>
    </message>
    <message>
        <source>Words per minute</source>
        <translation>Слів за хвилину</translation>
    </message>
    <message>
        <source>Loading statistics…</source>
        <translation>Завантаження статистики…</translation>
    </message>
    <message>
        <source>No points to draw for this period.</source>
        <translation>За цей період немає точок для графіка.</translation>
    </message>
    <message>
        <source>Statistics are not available</source>
        <translation>Статистика недоступна</translation>
    </message>
    <message>
        <source>No dictations today</source>
        <translation>Сьогодні ще не було диктувань</translation>
    </message>
    <message>
        <source>No dictations this week</source>
        <translation>Цього тижня ще не було диктувань</translation>
    </message>
    <message>
        <source>No dictations this month</source>
        <translation>Цього місяця ще не було диктувань</translation>
    </message>
    <message>
        <source>The figures could not be loaded. Check your connection, then choose the period again.</source>
        <translation>Не вдалося завантажити показники. Перевірте з’єднання й виберіть період ще раз.</translation>
    </message>
    <message>
        <source>Hold your shortcut and speak: your figures appear here.</source>
        <translation>Утримуйте комбінацію клавіш і говоріть: ваші показники з’являться тут.</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Активність</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>Останні 12 місяців</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Слова</translation>
    </message>
    <message>
        <source>Average WPM</source>
        <translation>Середня швидкість</translation>
    </message>
    <message>
        <source>Best WPM</source>
        <translation>Найкраща швидкість</translation>
    </message>
    <message>
        <source>Sessions</source>
        <translation>Сесії</translation>
    </message>
    <message>
        <source>Day streak</source>
        <translation>Днів поспіль</translation>
    </message>
    <message>
        <source>Dictate 500 words this week</source>
        <translation>Надиктуйте 500 слів цього тижня</translation>
    </message>
    <message>
        <source>Dictate 1,000 words this week</source>
        <translation>Надиктуйте 1 000 слів цього тижня</translation>
    </message>
    <message>
        <source>Beat your average speed</source>
        <translation>Перевершіть свою середню швидкість</translation>
    </message>
    <message>
        <source>Dictate on 5 days this week</source>
        <translation>Диктуйте 5 днів цього тижня</translation>
    </message>
    <message>
        <source>Complete 10 dictations this week</source>
        <translation>Виконайте 10 диктувань цього тижня</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 з %2</translation>
    </message>
    <message>
        <source>Fastest session</source>
        <translation>Найшвидша сесія</translation>
    </message>
    <message>
        <source>%1 WPM</source>
        <translation>%1 сл/хв</translation>
    </message>
    <message>
        <source>Longest session</source>
        <translation>Найдовша сесія</translation>
    </message>
    <message>
        <source>Most words in a day</source>
        <translation>Найбільше слів за день</translation>
    </message>
    <message>
        <source>Most productive day</source>
        <translation>Найпродуктивніший день</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 хв</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 год %2 хв</translation>
    </message>
    <message>
        <source>Level up: you reached level %1</source>
        <translation>Новий рівень: ви досягли рівня %1</translation>
    </message>
    <message>
        <source>Level up: %1</source>
        <translation>Новий рівень: %1</translation>
    </message>
    <message>
        <source>Achievement unlocked: %1</source>
        <translation>Нове досягнення: %1</translation>
    </message>
    <message>
        <source>Milestone reached: %1</source>
        <translation>Нова віха: %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %Ln words</source>
        <translation>
            <numerusform>%1 з %Ln слова</numerusform>
            <numerusform>%1 з %Ln слів</numerusform>
            <numerusform>%1 з %Ln слів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln days</source>
        <translation>
            <numerusform>%Ln день</numerusform>
            <numerusform>%Ln дні</numerusform>
            <numerusform>%Ln днів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Best: %Ln days</source>
        <translation>
            <numerusform>Найкраще: %Ln день</numerusform>
            <numerusform>Найкраще: %Ln дні</numerusform>
            <numerusform>Найкраще: %Ln днів</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln words</source>
        <translation>
            <numerusform>%Ln слово</numerusform>
            <numerusform>%Ln слова</numerusform>
            <numerusform>%Ln слів</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopBinding</name>
    <message>
        <source>Add these lines to your sway configuration and reload it to dictate with %1:</source>
        <translation>Додайте ці рядки до конфігурації sway і перезавантажте її, щоб диктувати за допомогою %1:</translation>
    </message>
    <message>
        <source>GNOME does not let programs listen for a hotkey. In Settings, open Keyboard, View and Customise Shortcuts, Custom Shortcuts, and add one with the command “%1” and the shortcut %2. Press it once to start dictating and again to stop.</source>
        <translation>GNOME не дозволяє програмам стежити за гарячою клавішею. У «Параметрах» відкрийте «Клавіатура», «Переглянути та змінити комбінації клавіш», «Власні комбінації клавіш» і додайте комбінацію з командою «%1» і клавішами %2. Натисніть її один раз, щоб почати диктування, і ще раз, щоб зупинити.</translation>
    </message>
    <message>
        <source>This desktop does not let programs listen for a hotkey. Add a keyboard shortcut in your desktop&apos;s settings that runs “%1”, with %2 as its key. Press it once to start dictating and again to stop.</source>
        <translation>Це робоче середовище не дозволяє програмам стежити за гарячою клавішею. Додайте в його налаштуваннях комбінацію клавіш %2, яка запускає «%1». Натисніть її один раз, щоб почати диктування, і ще раз, щоб зупинити.</translation>
    </message>
</context>
<context>
    <name>DevicesSection</name>
    <message>
        <source>Devices</source>
        <translation>Пристрої</translation>
    </message>
    <message>
        <source>Loading devices…</source>
        <translation>Завантаження пристроїв…</translation>
    </message>
    <message>
        <source>No devices</source>
        <translation>Немає пристроїв</translation>
    </message>
    <message>
        <source>%1 (this device)</source>
        <translation>%1 (цей пристрій)</translation>
    </message>
    <message>
        <source>Last seen %1</source>
        <translation>Востаннє: %1</translation>
    </message>
    <message>
        <source>Revoke</source>
        <translation>Відкликати</translation>
    </message>
    <message>
        <source>Revoke %1</source>
        <translation>Відкликати %1</translation>
    </message>
    <message>
        <source>Revoke device?</source>
        <translation>Відкликати пристрій?</translation>
    </message>
    <message>
        <source>The device is signed out of your account.</source>
        <translation>Пристрій вийде з вашого облікового запису.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>The devices could not be loaded.</source>
        <translation>Не вдалося завантажити список пристроїв.</translation>
    </message>
</context>
<context>
    <name>DictionaryEditorSheet</name>
    <message>
        <source>New Entry</source>
        <translation>Новий запис</translation>
    </message>
    <message>
        <source>Edit Entry</source>
        <translation>Редагувати запис</translation>
    </message>
    <message>
        <source>Recognition hint</source>
        <translation>Підказка для розпізнавання</translation>
    </message>
    <message>
        <source>Replacement rule</source>
        <translation>Правило заміни</translation>
    </message>
    <message>
        <source>Writes your text in place of what recognition heard, wherever it stands as a whole word, in any letter case.</source>
        <translation>Пише ваш текст замість почутого, скрізь, де воно стоїть цілим словом, у будь-якому регістрі.</translation>
    </message>
    <message>
        <source>Helps recognition write a name or a term the way you spell it.</source>
        <translation>Допомагає розпізнаванню писати ім’я чи термін так, як пишете ви.</translation>
    </message>
    <message>
        <source>Heard as</source>
        <translation>Як розпізнається</translation>
    </message>
    <message>
        <source>Word or phrase</source>
        <translation>Слово чи фраза</translation>
    </message>
    <message>
        <source>e.g. jira | gira | dzhira</source>
        <translation>напр. jira | gira | dzhira</translation>
    </message>
    <message>
        <source>e.g. Kubernetes</source>
        <translation>напр. Kubernetes</translation>
    </message>
    <message>
        <source>Separate the ways it may be heard with |.</source>
        <translation>Розділяйте варіанти, як це може бути почуто, знаком |.</translation>
    </message>
    <message>
        <source>Looks for: %1</source>
        <translation>Шукає: %1</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Замінити на</translation>
    </message>
    <message>
        <source>e.g. Jira</source>
        <translation>напр. Jira</translation>
    </message>
    <message>
        <source>Left empty, the words are taken out of the text.</source>
        <translation>Якщо залишити порожнім, ці слова буде вилучено з тексту.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Saving…</source>
        <translation>Збереження…</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>DictionaryRow</name>
    <message>
        <source>%1, replaced with %2</source>
        <translation>%1, замінюється на %2</translation>
    </message>
    <message>
        <source>(removed)</source>
        <translation>(вилучається)</translation>
    </message>
    <message>
        <source>Rule</source>
        <translation>Правило</translation>
    </message>
    <message>
        <source>Hint</source>
        <translation>Підказка</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>Редагувати %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Видалити %1</translation>
    </message>
</context>
<context>
    <name>DictionaryView</name>
    <message>
        <source>Dictionary</source>
        <translation>Словник</translation>
    </message>
    <message>
        <source>Teach recognition your names and terms, and correct what it mishears.</source>
        <translation>Навчіть розпізнавання своїх імен і термінів та виправляйте те, що воно чує хибно.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Dictionary entries</source>
        <translation>Записи словника</translation>
    </message>
    <message>
        <source>No words yet</source>
        <translation>Слів ще немає</translation>
    </message>
    <message>
        <source>Add names and terms so that recognition spells them right, or rules that replace what it mishears.</source>
        <translation>Додайте імена й терміни, щоб розпізнавання писало їх правильно, або правила, що виправляють почуте хибно.</translation>
    </message>
</context>
<context>
    <name>EditNameView</name>
    <message>
        <source>Edit Name</source>
        <translation>Змінити ім’я</translation>
    </message>
</context>
<context>
    <name>GamificationCards</name>
    <message>
        <source>Rank</source>
        <translation>Ранг</translation>
    </message>
    <message>
        <source>Level %1</source>
        <translation>Рівень %1</translation>
    </message>
    <message>
        <source>Progress to the next level</source>
        <translation>Поступ до наступного рівня</translation>
    </message>
    <message>
        <source>Streak</source>
        <translation>Серія</translation>
    </message>
    <message>
        <source>A streak freeze kept your streak today. %1 left.</source>
        <translation>Заморожування зберегло вашу серію сьогодні. Залишилось: %1.</translation>
    </message>
    <message>
        <source>Streak freezes left: %1</source>
        <translation>Залишилось заморожувань: %1</translation>
    </message>
    <message>
        <source>Weekly Challenge</source>
        <translation>Завдання тижня</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Виконано</translation>
    </message>
    <message>
        <source>Progress of the weekly challenge</source>
        <translation>Поступ завдання тижня</translation>
    </message>
    <message>
        <source>Milestone</source>
        <translation>Віха</translation>
    </message>
    <message>
        <source>You have dictated more than %1.</source>
        <translation>Ви надиктували більше, ніж %1.</translation>
    </message>
    <message>
        <source>Your first book is ahead.</source>
        <translation>Ваша перша книжка попереду.</translation>
    </message>
    <message>
        <source>Progress to the next book</source>
        <translation>Поступ до наступної книжки</translation>
    </message>
    <message>
        <source>Next: %1 (%2)</source>
        <translation>Далі: %1 (%2)</translation>
    </message>
    <message>
        <source>Personal Records</source>
        <translation>Особисті рекорди</translation>
    </message>
    <message>
        <source>Achievements</source>
        <translation>Досягнення</translation>
    </message>
</context>
<context>
    <name>HeatMapView</name>
    <message>
        <source>Activity over the last 12 months</source>
        <translation>Активність за останні 12 місяців</translation>
    </message>
    <message>
        <source>%1: %2 words</source>
        <translation>%1: %2 слів</translation>
    </message>
    <message>
        <source>Less</source>
        <translation>Менше</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Більше</translation>
    </message>
</context>
<context>
    <name>HeroCard</name>
    <message>
        <source>Hold %1 to dictate</source>
        <translation>Утримуйте %1, щоб диктувати</translation>
    </message>
    <message>
        <source>Press and hold to dictate in any app. Vocto will transcribe, format, and paste for you.</source>
        <translation>Натисніть і утримуйте, щоб диктувати в будь-якій програмі. Vocto розпізнає, оформить і вставить текст за вас.</translation>
    </message>
    <message>
        <source>Tone:</source>
        <translation>Тон:</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Choose another hotkey to dictate</source>
        <translation>Виберіть іншу гарячу клавішу для диктування</translation>
    </message>
</context>
<context>
    <name>HistoryRow</name>
    <message>
        <source>Raw</source>
        <translation>Розпізнаний</translation>
    </message>
    <message>
        <source>Formatted</source>
        <translation>Оформлений</translation>
    </message>
    <message>
        <source>Translated</source>
        <translation>Перекладений</translation>
    </message>
</context>
<context>
    <name>HistoryView</name>
    <message>
        <source>History</source>
        <translation>Історія</translation>
    </message>
    <message>
        <source>Search transcriptions</source>
        <translation>Пошук у диктуваннях</translation>
    </message>
    <message>
        <source>No transcriptions yet</source>
        <translation>Диктувань ще немає</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Нічого не знайдено</translation>
    </message>
    <message>
        <source>Your voice transcriptions will appear here.</source>
        <translation>Тут з’являтимуться ваші продиктовані тексти.</translation>
    </message>
    <message>
        <source>No transcription matches your search.</source>
        <translation>Жодне диктування не відповідає пошуку.</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Welcome back</source>
        <translation>З поверненням</translation>
    </message>
    <message>
        <source>No recent transcriptions</source>
        <translation>Нещодавніх диктувань немає</translation>
    </message>
    <message>
        <source>Your voice transcriptions will appear here.</source>
        <translation>Тут з’являтимуться ваші продиктовані тексти.</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Нещодавні</translation>
    </message>
    <message numerus="yes">
        <source>words</source>
        <comment>after the number of words</comment>
        <translation>
            <numerusform>слово</numerusform>
            <numerusform>слова</numerusform>
            <numerusform>слів</numerusform>
        </translation>
    </message>
    <message>
        <source>wpm</source>
        <comment>words a minute, after the number</comment>
        <translation>сл/хв</translation>
    </message>
    <message numerus="yes">
        <source>transcriptions</source>
        <comment>after the number of transcriptions</comment>
        <translation>
            <numerusform>диктування</numerusform>
            <numerusform>диктування</numerusform>
            <numerusform>диктувань</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Vocto</source>
        <translation>Vocto</translation>
    </message>
</context>
<context>
    <name>MenuBarView</name>
    <message>
        <source>Vocto</source>
        <translation>Vocto</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>Переклад</translation>
    </message>
    <message>
        <source>Open Vocto</source>
        <translation>Відкрити Vocto</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Перевірити оновлення…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Завершити роботу</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>MicrophoneView</name>
    <message>
        <source>Microphone</source>
        <translation>Мікрофон</translation>
    </message>
    <message>
        <source>Choose which microphone to use for recording.</source>
        <translation>Оберіть мікрофон для запису.</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>Системний типовий</translation>
    </message>
    <message>
        <source>Automatically use the active input device</source>
        <translation>Автоматично використовувати активний пристрій введення</translation>
    </message>
    <message>
        <source>Available Devices</source>
        <translation>Доступні пристрої</translation>
    </message>
    <message>
        <source>Looking for microphones…</source>
        <translation>Пошук мікрофонів…</translation>
    </message>
    <message>
        <source>The microphones could not be listed: %1</source>
        <translation>Не вдалося отримати перелік мікрофонів: %1</translation>
    </message>
</context>
<context>
    <name>ModelRow</name>
    <message>
        <source>Supports tones</source>
        <translation>Підтримує тони</translation>
    </message>
    <message>
        <source>Tones</source>
        <translation>Тони</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>Завантаження: %1</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Активна</translation>
    </message>
    <message>
        <source>Activate</source>
        <translation>Активувати</translation>
    </message>
    <message>
        <source>Activate %1</source>
        <translation>Активувати %1</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>Видалити %1</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Download %1</source>
        <translation>Завантажити %1</translation>
    </message>
</context>
<context>
    <name>ModelSection</name>
    <message>
        <source>Loading models...</source>
        <translation>Завантаження моделей...</translation>
    </message>
</context>
<context>
    <name>ModelsView</name>
    <message>
        <source>Speech Recognition</source>
        <translation>Розпізнавання мовлення</translation>
    </message>
    <message>
        <source>Text Cleanup</source>
        <translation>Очищення тексту</translation>
    </message>
    <message>
        <source>Spell Dictionaries</source>
        <translation>Словники правопису</translation>
    </message>
</context>
<context>
    <name>NameEditor</name>
    <message>
        <source>First Name</source>
        <translation>Ім’я</translation>
    </message>
    <message>
        <source>Last Name</source>
        <translation>Прізвище</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Vocto</source>
        <translation>Vocto</translation>
    </message>
    <message>
        <source>Voice to text, simplified</source>
        <translation>Голос у текст — просто</translation>
    </message>
    <message>
        <source>Sign in with Apple</source>
        <translation>Увійти через Apple</translation>
    </message>
    <message>
        <source>Sign in with Google</source>
        <translation>Увійти через Google</translation>
    </message>
</context>
<context>
    <name>PeriodPicker</name>
    <message>
        <source>Today</source>
        <translation>Сьогодні</translation>
    </message>
    <message>
        <source>This Week</source>
        <translation>Цей тиждень</translation>
    </message>
    <message>
        <source>This Month</source>
        <translation>Цей місяць</translation>
    </message>
</context>
<context>
    <name>ProfileView</name>
    <message>
        <source>Edit name</source>
        <translation>Змінити ім’я</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Відкрити налаштування</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Вийти з облікового запису</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Another program already uses %1 as its shortcut. Choose another hotkey in the settings.</source>
        <translation>Інша програма вже використовує %1. Виберіть іншу гарячу клавішу в налаштуваннях.</translation>
    </message>
    <message>
        <source>This is a Wayland session, where Vocto cannot listen for a global hotkey. Log in to an X11 session to dictate with %1.</source>
        <translation>Це сеанс Wayland, у якому Vocto не може стежити за глобальною гарячою клавішею. Увійдіть у сеанс X11, щоб диктувати з %1.</translation>
    </message>
    <message>
        <source>There is no X display to listen for %1 on.</source>
        <translation>Немає дисплея X, на якому можна стежити за %1.</translation>
    </message>
    <message>
        <source>Vocto cannot start</source>
        <translation>Vocto не може запуститися</translation>
    </message>
    <message>
        <source>This desktop gives no shortcut to %1 alone. Choose a combination such as Alt+Space in the settings.</source>
        <translation>Ця стільниця не дає окремої клавіші %1 для скорочення. Виберіть у налаштуваннях поєднання, наприклад Alt+Пробіл.</translation>
    </message>
    <message>
        <source>Your desktop has not given %1 to Vocto. Choose the key in your desktop&apos;s shortcut settings.</source>
        <translation>Ваша стільниця не надала Vocto %1. Виберіть клавішу в налаштуваннях скорочень стільниці.</translation>
    </message>
    <message>
        <source>Vocto may not have a shortcut, because the desktop&apos;s request was refused. Open your desktop&apos;s shortcut settings to give it one.</source>
        <translation>Vocto не може мати скорочення, бо запит стільниці відхилено. Відкрийте налаштування скорочень стільниці, щоб надати його.</translation>
    </message>
    <message>
        <source>Your desktop&apos;s shortcut service does not answer, so the hotkey does nothing for now. Vocto asks again when it is back, or when you come back to this window.</source>
        <translation>Служба скорочень вашої стільниці не відповідає, тож гаряча клавіша поки нічого не робить. Vocto запитає знову, коли служба повернеться або коли ви повернетеся до цього вікна.</translation>
    </message>
</context>
<context>
    <name>SettingsAccountView</name>
    <message>
        <source>Profile</source>
        <translation>Профіль</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Edit name</source>
        <translation>Змінити ім’я</translation>
    </message>
    <message>
        <source>Delete account</source>
        <translation>Видалити обліковий запис</translation>
    </message>
    <message>
        <source>Failed to revoke device</source>
        <translation>Не вдалося відкликати пристрій</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
</context>
<context>
    <name>SettingsGeneralView</name>
    <message>
        <source>Hotkey</source>
        <translation>Гаряча клавіша</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Hold to talk</source>
        <translation>Утримувати, щоб говорити</translation>
    </message>
    <message>
        <source>Toggle</source>
        <translation>Перемикати</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Вигляд</translation>
    </message>
    <message>
        <source>App Language</source>
        <translation>Мова застосунку</translation>
    </message>
    <message>
        <source>Changes take effect after restarting the app.</source>
        <translation>Зміни наберуть чинності після перезапуску застосунку.</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Оновлення</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версія</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Перевірити оновлення…</translation>
    </message>
    <message>
        <source>Show in the task bar</source>
        <translation>На панелі завдань</translation>
    </message>
    <message>
        <source>List Vocto in the task bar and open the main window on launch</source>
        <translation>Показувати Vocto на панелі завдань і відкривати головне вікно під час запуску</translation>
    </message>
</context>
<context>
    <name>SettingsTranscriptionView</name>
    <message>
        <source>Languages</source>
        <translation>Мови</translation>
    </message>
    <message>
        <source>Select languages you speak. Helps Whisper and GPT produce accurate results.</source>
        <translation>Оберіть мови, якими ви говорите. Це допомагає Whisper і GPT давати точні результати.</translation>
    </message>
    <message>
        <source>Main Language</source>
        <translation>Основна мова</translation>
    </message>
    <message>
        <source>Forces this language for recognition. Set Auto to detect from your language list.</source>
        <translation>Примусово використовує цю мову для розпізнавання. Оберіть «Авто», щоб визначати її з вашого списку мов.</translation>
    </message>
    <message>
        <source>Formatting</source>
        <translation>Форматування</translation>
    </message>
    <message>
        <source>Could not load tones</source>
        <translation>Не вдалося завантажити тони</translation>
    </message>
    <message>
        <source>Tone</source>
        <translation>Тон</translation>
    </message>
    <message>
        <source>Translation</source>
        <translation>Переклад</translation>
    </message>
    <message>
        <source>Enable Translation</source>
        <translation>Увімкнути переклад</translation>
    </message>
    <message>
        <source>Target Language</source>
        <translation>Мова перекладу</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Введення</translation>
    </message>
    <message>
        <source>Paste Method</source>
        <translation>Спосіб вставлення</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Clipboard + Paste</source>
        <translation>Буфер обміну + вставлення</translation>
    </message>
    <message>
        <source>Keystroke</source>
        <translation>Натискання клавіш</translation>
    </message>
    <message>
        <source>Character Input</source>
        <translation>Посимвольне введення</translation>
    </message>
    <message>
        <source>Local Recognition</source>
        <translation>Локальне розпізнавання</translation>
    </message>
    <message>
        <source>Local Speech Recognition</source>
        <translation>Локальне розпізнавання мовлення</translation>
    </message>
    <message>
        <source>Local Text Cleanup</source>
        <translation>Локальне очищення тексту</translation>
    </message>
    <message>
        <source>Spell Check</source>
        <translation>Перевірка правопису</translation>
    </message>
    <message>
        <source>Window Context (OCR)</source>
        <translation>Контекст вікна (розпізнавання тексту)</translation>
    </message>
    <message>
        <source>Run speech recognition and text cleanup on-device. Download models in the Models tab.</source>
        <translation>Розпізнавання мовлення й очищення тексту на пристрої. Завантажте моделі на вкладці «Моделі».</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>General</source>
        <translation>Загальні</translation>
    </message>
    <message>
        <source>Transcription</source>
        <translation>Розпізнавання</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Обліковий запис</translation>
    </message>
</context>
<context>
    <name>ShortcutRow</name>
    <message>
        <source>Shortcut</source>
        <translation>Сполучення клавіш</translation>
    </message>
    <message>
        <source>Press keys…</source>
        <translation>Натисніть клавіші…</translation>
    </message>
    <message>
        <source>Your desktop gave Vocto this key. Change it in your desktop&apos;s shortcut settings: the button opens them.</source>
        <translation>Цю клавішу Vocto надала ваша стільниця. Змініть її в налаштуваннях скорочень стільниці: кнопка відкриває їх.</translation>
    </message>
</context>
<context>
    <name>SidebarItem</name>
    <message>
        <source>Models</source>
        <translation>Моделі</translation>
    </message>
</context>
<context>
    <name>SidebarView</name>
    <message>
        <source>Home</source>
        <translation>Головна</translation>
    </message>
    <message>
        <source>Dashboard</source>
        <translation>Панель</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Історія</translation>
    </message>
    <message>
        <source>Dictionary</source>
        <translation>Словник</translation>
    </message>
    <message>
        <source>Snippets</source>
        <translation>Фрагменти</translation>
    </message>
    <message>
        <source>Microphone</source>
        <translation>Мікрофон</translation>
    </message>
    <message>
        <source>Models</source>
        <translation>Моделі</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
</context>
<context>
    <name>SnippetEditorSheet</name>
    <message>
        <source>New Snippet</source>
        <translation>Новий фрагмент</translation>
    </message>
    <message>
        <source>Edit Snippet</source>
        <translation>Редагувати фрагмент</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Вміст</translation>
    </message>
    <message>
        <source>Local only</source>
        <translation>Лише на цьому комп’ютері</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
</context>
<context>
    <name>SnippetRow</name>
    <message>
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Редагувати</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Видалити</translation>
    </message>
    <message>
        <source>Local only, content hidden</source>
        <translation>Лише на цьому комп’ютері, вміст приховано</translation>
    </message>
    <message>
        <source>Local only: %1</source>
        <translation>Лише на цьому комп’ютері: %1</translation>
    </message>
</context>
<context>
    <name>SnippetsView</name>
    <message>
        <source>Snippets</source>
        <translation>Фрагменти</translation>
    </message>
    <message>
        <source>Save text templates for quick pasting.</source>
        <translation>Зберігайте шаблони тексту для швидкого вставлення.</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>No snippets yet</source>
        <translation>Фрагментів ще немає</translation>
    </message>
    <message>
        <source>Create text shortcuts that expand after transcription</source>
        <translation>Створюйте текстові скорочення, що розгортаються після розпізнавання</translation>
    </message>
</context>
<context>
    <name>UpdateAlert</name>
    <message>
        <source>Update Available</source>
        <translation>Доступне оновлення</translation>
    </message>
    <message>
        <source>Update Now</source>
        <translation>Оновити зараз</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Пізніше</translation>
    </message>
</context>
<context>
    <name>UpdateCheckView</name>
    <message>
        <source>Software Update</source>
        <translation>Оновлення програми</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Пізніше</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Open Download Page</source>
        <translation>Відкрити сторінку завантаження</translation>
    </message>
</context>
<context>
    <name>WpmChart</name>
    <message>
        <source>Words per minute</source>
        <translation>Слів за хвилину</translation>
    </message>
    <message>
        <source>%1: %2 WPM, %3 words, %4 sessions</source>
        <translation>%1: %2 сл/хв, %3 слів, %4 сесій</translation>
    </message>
</context>
<context>
    <name>vocto::DashboardModel</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 з %2</translation>
    </message>
</context>
<context>
    <name>vocto::DictionaryEditorModel</name>
    <message>
        <source>The entry could not be saved: %1</source>
        <translation>Не вдалося зберегти запис: %1</translation>
    </message>
</context>
<context>
    <name>vocto::DictionaryModel</name>
    <message>
        <source>The entry could not be deleted: %1</source>
        <translation>Не вдалося видалити запис: %1</translation>
    </message>
</context>
<context>
    <name>vocto::HomeModel</name>
    <message>
        <source>unavailable</source>
        <translation>недоступно</translation>
    </message>
    <message>
        <source>loading…</source>
        <translation>завантаження…</translation>
    </message>
    <message>
        <source>Recording...</source>
        <translation>Запис…</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Обробка…</translation>
    </message>
</context>
<context>
    <name>vocto::HotKeyManager</name>
    <message>
        <source>%1 is no key of this keyboard. Choose another hotkey in the settings.</source>
        <translation>На цій клавіатурі немає клавіші %1. Виберіть іншу гарячу клавішу в налаштуваннях.</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Клавіша %1</translation>
    </message>
    <message>
        <source>Right Super</source>
        <translation>Правий Super</translation>
    </message>
    <message>
        <source>Left Super</source>
        <translation>Лівий Super</translation>
    </message>
    <message>
        <source>Left Shift</source>
        <translation>Лівий Shift</translation>
    </message>
    <message>
        <source>Left Alt</source>
        <translation>Лівий Alt</translation>
    </message>
    <message>
        <source>Left Ctrl</source>
        <translation>Лівий Ctrl</translation>
    </message>
    <message>
        <source>Right Shift</source>
        <translation>Правий Shift</translation>
    </message>
    <message>
        <source>Right Alt</source>
        <translation>Правий Alt</translation>
    </message>
    <message>
        <source>Right Ctrl</source>
        <translation>Правий Ctrl</translation>
    </message>
    <message>
        <source>Left Arrow</source>
        <translation>Стрілка ліворуч</translation>
    </message>
    <message>
        <source>Right Arrow</source>
        <translation>Стрілка праворуч</translation>
    </message>
    <message>
        <source>Down Arrow</source>
        <translation>Стрілка вниз</translation>
    </message>
    <message>
        <source>Up Arrow</source>
        <translation>Стрілка вгору</translation>
    </message>
    <message>
        <source>Choose Add in its dialog (on GNOME, “Add&#xa0;Keyboard&#xa0;Shortcuts”), then hold the key that it shows to dictate. You can change the key later in your desktop&apos;s shortcut settings.</source>
        <translation>Виберіть «Додати» в її діалоговому вікні (у GNOME — «Додати&#xa0;клавіатурні&#xa0;скорочення»), а потім утримуйте показану там клавішу, щоб диктувати. Клавішу можна змінити пізніше в налаштуваннях клавіатурних скорочень стільниці.</translation>
    </message>
</context>
<context>
    <name>vocto::MenuBarModel</name>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Recording...</source>
        <translation>Запис…</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>Обробка…</translation>
    </message>
    <message>
        <source>unavailable</source>
        <translation>недоступно</translation>
    </message>
    <message>
        <source>loading…</source>
        <translation>завантаження…</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Вимкнено</translation>
    </message>
</context>
<context>
    <name>vocto::ModelRowModel</name>
    <message>
        <source>Wait for the current recording to finish before deleting the active model</source>
        <translation>Дочекайтеся кінця поточного запису, перш ніж видаляти активну модель</translation>
    </message>
    <message>
        <source>Activate another cleanup model or turn off Local Speech Recognition before deleting this one</source>
        <translation>Активуйте іншу модель очищення або вимкніть локальне розпізнавання мовлення, перш ніж видаляти цю</translation>
    </message>
</context>
<context>
    <name>vocto::ModelsModel</name>
    <message>
        <source>Storage used: %1</source>
        <translation>Зайнято на диску: %1</translation>
    </message>
</context>
<context>
    <name>vocto::NameEditorModel</name>
    <message>
        <source>The name could not be saved: %1</source>
        <translation>Не вдалося зберегти ім’я: %1</translation>
    </message>
</context>
<context>
    <name>vocto::OnDeviceWiring</name>
    <message>
        <source>No speech model is active, so this dictation went to the service. Choose one on the Models page.</source>
        <translation>Жодна модель мовлення не активна, тому цей диктант розпізнав сервіс. Виберіть модель на сторінці «Моделі».</translation>
    </message>
</context>
<context>
    <name>vocto::OnboardingModel</name>
    <message>
        <source>The service&apos;s session could not be used: its expiry is missing or has passed. Please try again.</source>
        <translation>Не вдалося використати сеанс служби: строк його дії не вказано або він минув. Спробуйте ще раз.</translation>
    </message>
</context>
<context>
    <name>vocto::ProfileModel</name>
    <message>
        <source>via Google</source>
        <translation>через Google</translation>
    </message>
    <message>
        <source>via Apple</source>
        <translation>через Apple</translation>
    </message>
</context>
<context>
    <name>vocto::SettingsAccountModel</name>
    <message>
        <source>Google Account</source>
        <translation>Обліковий запис Google</translation>
    </message>
    <message>
        <source>Apple Account</source>
        <translation>Обліковий запис Apple</translation>
    </message>
    <message>
        <source>Vocto %1</source>
        <translation>Vocto %1</translation>
    </message>
</context>
<context>
    <name>vocto::ShortcutRecorderModel</name>
    <message>
        <source>On this keyboard layout %1 is AltGr, which types characters such as @ and €. It starts a dictation only when held alone for a moment.</source>
        <translation>У цій розкладці клавіатури %1 — це AltGr, яка друкує символи на кшталт @ і €. Вона починає диктування, лише коли її якусь мить утримують саму.</translation>
    </message>
    <message>
        <source>No key yet</source>
        <translation>Клавіші ще немає</translation>
    </message>
</context>
<context>
    <name>vocto::SidebarModel</name>
    <message>
        <source>Sign in</source>
        <translation>Увійти</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Профіль</translation>
    </message>
</context>
<context>
    <name>vocto::SnippetEditorModel</name>
    <message>
        <source>The snippet could not be saved: %1</source>
        <translation>Не вдалося зберегти фрагмент: %1</translation>
    </message>
</context>
<context>
    <name>vocto::SnippetsModel</name>
    <message>
        <source>The snippet could not be deleted: %1</source>
        <translation>Не вдалося видалити фрагмент: %1</translation>
    </message>
</context>
<context>
    <name>vocto::TranscriptionSettingsModel</name>
    <message>
        <source>Translation uses server processing.</source>
        <translation>Переклад використовує обробку на сервері.</translation>
    </message>
    <message>
        <source>This tone requires server processing. Internet required.</source>
        <translation>Цей тон потребує обробки на сервері. Потрібен інтернет.</translation>
    </message>
    <message>
        <source>Active model (%1) doesn&apos;t support tones — server processing will be used. Download Gemma to format tones locally.</source>
        <translation>Активна модель (%1) не підтримує тони — буде використано обробку на сервері. Завантажте Gemma, щоб форматувати тони локально.</translation>
    </message>
    <message>
        <source>Dictionary for %1 not downloaded — open the Models tab to download.</source>
        <translation>Словник для мови %1 не завантажено — відкрийте вкладку «Моделі», щоб завантажити.</translation>
    </message>
    <message>
        <source>No speech model is active, so dictation still goes to the service. Download one and choose it on the Models page.</source>
        <translation>Жодна модель мовлення не активна, тому диктування й далі розпізнає сервіс. Завантажте модель і виберіть її на сторінці «Моделі».</translation>
    </message>
</context>
<context>
    <name>vocto::TrayIcon</name>
    <message>
        <source>Open Vocto</source>
        <translation>Відкрити Vocto</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Перевірити оновлення…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Завершити роботу</translation>
    </message>
    <message>
        <source>Vocto: recording</source>
        <translation>Vocto: запис</translation>
    </message>
    <message>
        <source>Vocto: processing</source>
        <translation>Vocto: обробка</translation>
    </message>
</context>
<context>
    <name>vocto::UpdateAlertModel</name>
    <message>
        <source>Vocto %1 is available. You are using %2.</source>
        <translation>Доступна Vocto %1. У вас версія %2.</translation>
    </message>
</context>
<context>
    <name>vocto::UpdateCheckModel</name>
    <message>
        <source>Vocto is up to date</source>
        <translation>Vocto оновлена</translation>
    </message>
    <message>
        <source>A new version of Vocto is available</source>
        <translation>Доступна нова версія Vocto</translation>
    </message>
    <message>
        <source>Could not check for updates</source>
        <translation>Не вдалося перевірити оновлення</translation>
    </message>
    <message>
        <source>You are using version %1, the newest there is.</source>
        <translation>У вас версія %1, найновіша з наявних.</translation>
    </message>
    <message>
        <source>Vocto %1 is available. You are using %2. Your package manager installs it, or get it from its page.</source>
        <translation>Доступна Vocto %1. У вас версія %2. Встановіть її менеджером пакунків або завантажте з її сторінки.</translation>
    </message>
    <message>
        <source>%1 Try again later.</source>
        <translation>%1 Спробуйте пізніше.</translation>
    </message>
</context>
<context>
    <name>vocto::VoctoMacApp</name>
    <message>
        <source>Keyring not available</source>
        <translation>Сховище паролів недоступне</translation>
    </message>
    <message>
        <source>The keyring is not available (%1). Vocto works, but a sign-in lasts only until it quits. Start or unlock the desktop&apos;s keyring (a Secret Service such as GNOME Keyring), then start Vocto again.</source>
        <translation>Сховище паролів недоступне (%1). Vocto працює, але вхід триває лише до його закриття. Запустіть або розблокуйте сховище паролів стільниці (службу Secret Service, наприклад GNOME Keyring), а тоді запустіть Vocto знову.</translation>
    </message>
    <message>
        <source>Your desktop asks whether Vocto may press keys in other programs: allow it (on GNOME, switch on “Allow remote interaction”, then choose Share), so that Vocto can paste what you dictate. It asks once each time Vocto starts.</source>
        <translation>Ваша стільниця питає, чи може Vocto натискати клавіші в інших програмах: дозвольте це (у GNOME увімкніть «Дозволити віддалену взаємодію», а потім виберіть «Поділитися»), щоб Vocto міг вставляти надиктоване. Вона питає один раз за кожен запуск Vocto.</translation>
    </message>
    <message>
        <source>Vocto may not press keys in other programs, because the permission was refused. Each text stays on the clipboard: paste it with Ctrl+V. Vocto asks again when it starts next.</source>
        <translation>Vocto не може натискати клавіші в інших програмах, бо дозвіл відхилено. Кожен текст лишається в буфері обміну: вставте його за допомогою Ctrl+V. Vocto запитає знову під час наступного запуску.</translation>
    </message>
    <message>
        <source>The desktop withdrew Vocto&apos;s permission to press keys. The text stays on the clipboard: paste it with Ctrl+V. Vocto asks again when it starts next.</source>
        <translation>Стільниця відкликала дозвіл Vocto натискати клавіші. Текст лишається в буфері обміну: вставте його за допомогою Ctrl+V. Vocto запитає знову під час наступного запуску.</translation>
    </message>
    <message>
        <source>This desktop does not let Vocto press keys in other programs. The text stays on the clipboard: paste it with Ctrl+V.</source>
        <translation>Ця стільниця не дозволяє Vocto натискати клавіші в інших програмах. Текст лишається в буфері обміну: вставте його за допомогою Ctrl+V.</translation>
    </message>
    <message>
        <source>The text is on the clipboard</source>
        <translation>Текст у буфері обміну</translation>
    </message>
    <message>
        <source>Vocto could not paste it for you. Paste it with Ctrl+V.</source>
        <translation>Vocto не зміг вставити його за вас. Вставте його за допомогою Ctrl+V.</translation>
    </message>
    <message>
        <source>Vocto started again</source>
        <translation>Vocto запущено знову</translation>
    </message>
    <message>
        <source>Your desktop restarted, and Vocto with it. It is ready to dictate again.</source>
        <translation>Ваша стільниця перезапустилася, а з нею і Vocto. Він знову готовий до диктування.</translation>
    </message>
    <message>
        <source>Your desktop restarted during a dictation, and Vocto with it. That dictation was lost, and nothing of it was typed: dictate it again.</source>
        <translation>Ваша стільниця перезапустилася під час диктування, а з нею і Vocto. Це диктування втрачено, і з нього нічого не надруковано: надиктуйте його ще раз.</translation>
    </message>
</context>
</TS>
