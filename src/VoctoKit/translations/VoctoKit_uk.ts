<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>VoctoKit</name>
    <message>
        <source>Sign in required</source>
        <translation>Потрібно увійти</translation>
    </message>
    <message>
        <source>No audio data</source>
        <translation>Немає аудіоданих</translation>
    </message>
    <message>
        <source>Recording too short (%1s). Hold the key longer.</source>
        <translation>Запис закороткий (%1 с). Утримуйте клавішу довше.</translation>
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
        <source>Session expired. Please sign in again.</source>
        <translation>Сеанс завершився. Увійдіть знову.</translation>
    </message>
</context>
</TS>
