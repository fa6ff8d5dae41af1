<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>VoctoKit</name>
    <message>
        <source>%1 GB</source>
        <translation>%1 ГБ</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 is not on the server (HTTP %2).</source>
        <translation>%1 немає на сервері (HTTP %2).</translation>
    </message>
    <message>
        <source>1,000 words</source>
        <translation>1 000 слів</translation>
    </message>
    <message>
        <source>100 days in a row</source>
        <translation>100 днів поспіль</translation>
    </message>
    <message>
        <source>30 days in a row</source>
        <translation>30 днів поспіль</translation>
    </message>
    <message>
        <source>50,000 words</source>
        <translation>50 000 слів</translation>
    </message>
    <message>
        <source>500,000 words</source>
        <translation>500 000 слів</translation>
    </message>
    <message>
        <source>7 days in a row</source>
        <translation>7 днів поспіль</translation>
    </message>
    <message>
        <source>A dictation after 23:00</source>
        <translation>Диктування після 23:00</translation>
    </message>
    <message>
        <source>A dictation before 6:00</source>
        <translation>Диктування до 6:00</translation>
    </message>
    <message>
        <source>A dictionary entry with this text already exists.</source>
        <translation>Запис словника з таким текстом уже існує.</translation>
    </message>
    <message>
        <source>A session over 30 minutes</source>
        <translation>Сеанс понад 30 хвилин</translation>
    </message>
    <message>
        <source>Auth failed (HTTP %1): %2</source>
        <translation>Не вдалося ввійти (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Balanced — punctuation cleanup, stronger on all languages</source>
        <translation>Збалансована — розставляє розділові знаки, сильніша в усіх мовах</translation>
    </message>
    <message>
        <source>Balanced — recommended, good Ukrainian quality</source>
        <translation>Збалансована — рекомендована, добре знає українську</translation>
    </message>
    <message>
        <source>Best multilingual accuracy — for a fast computer with plenty of memory</source>
        <translation>Найточніша багатомовна — для швидкого комп’ютера з великою пам’яттю</translation>
    </message>
    <message>
        <source>Better multilingual quality, slower — for a fast computer</source>
        <translation>Краща багатомовна якість, повільніша — для швидкого комп’ютера</translation>
    </message>
    <message>
        <source>Could not reach the sound server (%1). Start PipeWire or PulseAudio, then try again.</source>
        <translation>Не вдалося зв’язатися зі звуковим сервером (%1). Запустіть PipeWire або PulseAudio і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Could not recognize speech</source>
        <translation>Не вдалося розпізнати мовлення</translation>
    </message>
    <message>
        <source>Failed to start local server</source>
        <translation>Не вдалося запустити локальний сервер</translation>
    </message>
    <message>
        <source>Fast multilingual Large — ~8x speed, for a fast computer</source>
        <translation>Швидка багатомовна Large — близько 8× швидше, для швидкого комп’ютера</translation>
    </message>
    <message>
        <source>Fastest English-only turbo variant</source>
        <translation>Найшвидший турбоваріант лише для англійської</translation>
    </message>
    <message>
        <source>Fastest English-only with high accuracy</source>
        <translation>Найшвидша лише для англійської, з високою точністю</translation>
    </message>
    <message>
        <source>Fastest multilingual — basic quality, runs on any computer</source>
        <translation>Найшвидша багатомовна — базова якість, працює на будь-якому комп’ютері</translation>
    </message>
    <message>
        <source>First transcription</source>
        <translation>Перше диктування</translation>
    </message>
    <message>
        <source>Formatting failed</source>
        <translation>Не вдалося оформити текст</translation>
    </message>
    <message>
        <source>Google refused the sign-in (HTTP %1)</source>
        <translation>Google відмовив у вході (HTTP %1)</translation>
    </message>
    <message>
        <source>Google refused the sign-in (HTTP %1): %2</source>
        <translation>Google відмовив у вході (HTTP %1): %2</translation>
    </message>
    <message>
        <source>Google refused the sign-in: %1</source>
        <translation>Google відмовив у вході: %1</translation>
    </message>
    <message>
        <source>Google sign-in is not available: this build has no Google client identifier (%1).</source>
        <translation>Вхід через Google недоступний: у цій збірці немає ідентифікатора клієнта Google (%1).</translation>
    </message>
    <message>
        <source>Google sign-in timed out.</source>
        <translation>Час очікування входу через Google минув.</translation>
    </message>
    <message>
        <source>Google sign-in was cancelled.</source>
        <translation>Вхід через Google скасовано.</translation>
    </message>
    <message>
        <source>Google's answer carried no authorization code.</source>
        <translation>Відповідь Google не містить коду авторизації.</translation>
    </message>
    <message>
        <source>Google's answer carried no identity token for Vocto.</source>
        <translation>Відповідь Google не містить токена ідентифікації для Vocto.</translation>
    </message>
    <message>
        <source>Heavy — best Qwen quality, needs 16+ GB RAM</source>
        <translation>Важка — найкраща якість Qwen, потребує від 16 ГБ пам’яті</translation>
    </message>
    <message>
        <source>Heavy — ceiling for Ukrainian + tones, needs 24+ GB RAM</source>
        <translation>Важка — найвища якість для української й тонів, потребує від 24 ГБ пам’яті</translation>
    </message>
    <message>
        <source>Hold to dictate</source>
        <translation>Утримуйте, щоб диктувати</translation>
    </message>
    <message>
        <source>Invalid callback from server</source>
        <translation>Сервер повернув недійсну відповідь входу</translation>
    </message>
    <message>
        <source>Latest Large V3 update (September 2024)</source>
        <translation>Останнє оновлення Large V3 (вересень 2024)</translation>
    </message>
    <message>
        <source>Lightweight — punctuation cleanup, multilingual</source>
        <translation>Легка — розставляє розділові знаки, багатомовна</translation>
    </message>
    <message>
        <source>Microphone permission denied</source>
        <translation>Немає дозволу на мікрофон</translation>
    </message>
    <message>
        <source>Network error: %1</source>
        <translation>Помилка мережі: %1</translation>
    </message>
    <message>
        <source>No audio data</source>
        <translation>Немає аудіоданих</translation>
    </message>
    <message>
        <source>No audio data captured.</source>
        <translation>Аудіодані не записано.</translation>
    </message>
    <message>
        <source>No speech detected</source>
        <translation>Мовлення не виявлено</translation>
    </message>
    <message>
        <source>No speech detected. Try again.</source>
        <translation>Мовлення не виявлено. Спробуйте ще раз.</translation>
    </message>
    <message>
        <source>No web browser could be opened for the sign-in. Set up a default browser and try again.</source>
        <translation>Не вдалося відкрити вебоглядач для входу. Налаштуйте типовий вебоглядач і спробуйте ще раз.</translation>
    </message>
    <message>
        <source>Not signed in. Please sign in with Apple.</source>
        <translation>Ви не ввійшли. Увійдіть через Apple.</translation>
    </message>
    <message>
        <source>Over 120 words a minute</source>
        <translation>Понад 120 слів за хвилину</translation>
    </message>
    <message>
        <source>Over 150 words a minute</source>
        <translation>Понад 150 слів за хвилину</translation>
    </message>
    <message>
        <source>Over 180 words a minute</source>
        <translation>Понад 180 слів за хвилину</translation>
    </message>
    <message>
        <source>Recommended — best for Ukrainian, supports tones (casual, formal)</source>
        <translation>Рекомендована — найкраща для української, знає тони (невимушений, офіційний)</translation>
    </message>
    <message>
        <source>Recording failed: %1</source>
        <translation>Не вдалося записати: %1</translation>
    </message>
    <message>
        <source>Recording too short (%1s). Hold the key longer.</source>
        <translation>Запис закороткий (%1 с). Утримуйте клавішу довше.</translation>
    </message>
    <message>
        <source>Request failed</source>
        <translation>Запит не вдався</translation>
    </message>
    <message>
        <source>Selected microphone not found — it may have been disconnected.</source>
        <translation>Вибраний мікрофон не знайдено — можливо, його від’єднано.</translation>
    </message>
    <message>
        <source>Session expired. Please sign in again.</source>
        <translation>Сеанс завершився. Увійдіть знову.</translation>
    </message>
    <message>
        <source>Sign in required</source>
        <translation>Потрібно увійти</translation>
    </message>
    <message>
        <source>Sign-in failed</source>
        <translation>Не вдалося увійти</translation>
    </message>
    <message>
        <source>Sign-in successful!</source>
        <translation>Вхід виконано!</translation>
    </message>
    <message>
        <source>Sign-in timed out</source>
        <translation>Час очікування входу минув</translation>
    </message>
    <message>
        <source>Sign-in was cancelled</source>
        <translation>Вхід скасовано</translation>
    </message>
    <message>
        <source>Signed in with Google</source>
        <translation>Вхід через Google виконано</translation>
    </message>
    <message>
        <source>Smallest fast Large — 4-bit quantized Turbo, 2-3x faster, tiny quality loss</source>
        <translation>Найменша швидка Large — 4-бітна Turbo, у 2–3 рази швидша, майже без втрати якості</translation>
    </message>
    <message>
        <source>The server cannot hand out %1 just now (HTTP %2). Try again later.</source>
        <translation>Сервер зараз не може віддати %1 (HTTP %2). Спробуйте пізніше.</translation>
    </message>
    <message>
        <source>The server does not let this computer download %1 (HTTP %2).</source>
        <translation>Сервер не дозволяє цьому комп’ютеру завантажити %1 (HTTP %2).</translation>
    </message>
    <message>
        <source>The server refused the download of %1 (HTTP %2).</source>
        <translation>Сервер відмовив у завантаженні %1 (HTTP %2).</translation>
    </message>
    <message>
        <source>The update feed answered with status %1.</source>
        <translation>Стрічка оновлень відповіла зі статусом %1.</translation>
    </message>
    <message>
        <source>The update feed gives no HTTPS address for version %1.</source>
        <translation>Стрічка оновлень не дає HTTPS-адреси для версії %1.</translation>
    </message>
    <message>
        <source>The update feed names no version.</source>
        <translation>Стрічка оновлень не називає версії.</translation>
    </message>
    <message>
        <source>This build has no update feed: your package manager tells you of new versions.</source>
        <translation>Ця збірка не має стрічки оновлень: про нові версії повідомляє ваш менеджер пакунків.</translation>
    </message>
    <message>
        <source>Transcription failed</source>
        <translation>Не вдалося розпізнати</translation>
    </message>
    <message>
        <source>Two or more platforms</source>
        <translation>Дві чи більше платформ</translation>
    </message>
    <message>
        <source>Unknown size</source>
        <translation>Розмір невідомий</translation>
    </message>
    <message>
        <source>You can close this tab and return to Vocto.</source>
        <translation>Можна закрити цю вкладку й повернутися до Vocto.</translation>
    </message>
    <message>
        <source>You can close this tab and try again.</source>
        <translation>Можна закрити цю вкладку й спробувати ще раз.</translation>
    </message>
</context>
</TS>
