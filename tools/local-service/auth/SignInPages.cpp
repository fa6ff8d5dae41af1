#include "auth/SignInPages.h"

namespace vocto::local {

namespace {

QString frame(const QString& content)
{
    return QString(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Vocto sign-in</title>
<style>body{font-family:sans-serif;max-width:34em;margin:4em auto;padding:0 1em;line-height:1.5}
button{font-size:1em;padding:.5em 1.5em}</style></head>
<body>%1</body></html>
)")
        .arg(content);
}

} // namespace

QString confirmationPage(const QString& stateText, const QString& formKey, const QString& dataFolder)
{
    return frame(QString(R"(<h1>Sign in to Vocto</h1>
<p>This is a local account on this computer. There is no online account: nothing is sent to the internet, and no
password is needed, because only your own user account on this computer can reach this page.</p>
<p>Your dictionary, snippets and statistics are kept in <code>%1</code>.</p>
<form method="post" action="/v1/auth/desktop/confirm">
<input type="hidden" name="state" value="%2">
<input type="hidden" name="form" value="%3">
<button type="submit">Sign in</button>
</form>
<p>To cancel, close this tab.</p>)")
            .arg(dataFolder.toHtmlEscaped(), stateText.toHtmlEscaped(), formKey.toHtmlEscaped()));
}

QString problemPage(const QString& problem)
{
    return frame(QString("<h1>Vocto sign-in</h1>\n<p>%1</p>").arg(problem.toHtmlEscaped()));
}

} // namespace vocto::local
