<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>VoctoKit</name>
    <message>
        <source>A dictionary entry with this text already exists.</source>
        <translation>Запис словника з таким текстом уже існує.</translation>
    </message>
    <message>
        <source>Auth failed (HTTP %1): %2</source>
        <translation>Не вдалося ввійти (HTTP %1): %2</translation>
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
        <source>Invalid callback from server</source>
        <translation>Сервер повернув недійсну відповідь входу</translation>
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
        <source>Not signed in. Please sign in with Apple.</source>
        <translation>Ви не ввійшли. Увійдіть через Apple.</translation>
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
        <source>Sign-in timed out</source>
        <translation>Час очікування входу минув</translation>
    </message>
    <message>
        <source>Sign-in was cancelled</source>
        <translation>Вхід скасовано</translation>
    </message>
    <message>
        <source>Transcription failed</source>
        <translation>Не вдалося розпізнати</translation>
    </message>
</context>
</TS>
