<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HomeView</name>
    <message numerus="yes">
        <source>words</source>
        <comment>after the number of words</comment>
        <translation>
            <numerusform>word</numerusform>
            <numerusform>words</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>transcriptions</source>
        <comment>after the number of transcriptions</comment>
        <translation>
            <numerusform>transcription</numerusform>
            <numerusform>transcriptions</numerusform>
        </translation>
    </message>
</context>
</TS>
