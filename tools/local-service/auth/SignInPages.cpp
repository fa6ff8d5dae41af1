#include "auth/SignInPages.h"

#include <QRegularExpression>

#include <algorithm>

namespace vocto::local {

namespace {

/// The texts of the pages, each in English and in Ukrainian.
struct Words {
    const char* code;
    const char* title;
    const char* heading;
    const char* local;
    const char* folder;
    const char* button;
    const char* cancel;
    const char* failed;
    const char* close;
};

constexpr Words english{"en", "Vocto sign-in", "Sign in to Vocto",
    "This is a local account on this computer. There is no online account: nothing is sent to the internet, and no "
    "password is needed, because only your own user account on this computer can reach this page.",
    "Your dictionary, snippets and statistics are kept in %1.", "Sign in", "To cancel, close this tab.",
    "Sign-in failed", "You can close this tab."};

constexpr Words ukrainian{"uk", "Вхід у Vocto", "Увійти у Vocto",
    "Це локальний обліковий запис на цьому комп’ютері. Облікового запису в мережі немає: нічого не надсилається в "
    "інтернет, і пароль не потрібен, бо цю сторінку відкриває лише ваш власний обліковий запис на цьому комп’ютері.",
    "Ваш словник, фрагменти й статистика зберігаються в %1.", "Увійти", "Щоб скасувати, закрийте цю вкладку.",
    "Не вдалося увійти", "Можна закрити цю вкладку."};

const Words& wordsOf(PageLanguage language)
{
    return language == PageLanguage::ukrainian ? ukrainian : english;
}

// The colours of Vocto's own window, light and dark as the desktop asks.
constexpr auto style = R"(:root{color-scheme:light dark;--paper:#faf6f0;--card:#fffdfa;--ink:#2a231f;--muted:#665a50;
--accent:#a44a26;--on-accent:#fff;--border:#e2d8ca}
@media (prefers-color-scheme:dark){:root{--paper:#1d1917;--card:#27221f;--ink:#f4ede6;--muted:#bdb0a4;--accent:#e89366;
--on-accent:#1f1713;--border:#3b332e}}
body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;background:var(--paper);
color:var(--ink);font:16px/1.55 "Plus Jakarta Sans",Inter,system-ui,sans-serif}
main{max-width:30em;margin:2em;padding:2em 2.25em;background:var(--card);border:1px solid var(--border);
border-radius:14px;box-shadow:0 8px 30px rgba(0,0,0,.08)}
h1{margin:0 0 .6em;font-size:1.6em;line-height:1.25}p{margin:.8em 0}.muted{color:var(--muted);font-size:.9em}
code{font-size:.9em;overflow-wrap:anywhere}
button{margin:1em 0 .5em;font:inherit;font-weight:600;padding:.6em 1.8em;border:0;border-radius:10px;
background:var(--accent);color:var(--on-accent);cursor:pointer}
button:focus-visible{outline:2px solid var(--accent);outline-offset:3px})";

QString frame(const Words& words, const QString& content)
{
    return QString(R"(<!DOCTYPE html>
<html lang="%1"><head><meta charset="utf-8"><meta name="viewport" content="width=device-width,initial-scale=1">
<title>%2</title><style>%3</style></head>
<body><main>%4</main></body></html>
)")
        .arg(words.code, QString::fromUtf8(words.title), style, content);
}

} // namespace

PageLanguage pageLanguage(const QByteArray& acceptLanguage)
{
    // "uk-UA,uk;q=0.9,en;q=0.8": the first of the two languages by the browser's weights, English when neither.
    struct Wish {
        PageLanguage language;
        double weight;
        qsizetype order;
    };
    std::vector<Wish> wishes;
    const auto parts = QString::fromLatin1(acceptLanguage).split(',', Qt::SkipEmptyParts);
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const auto fields = parts[index].split(';');
        const auto tag = fields.front().trimmed().toLower();
        double weight = 1;
        for (const auto& field : fields.mid(1))
            if (field.trimmed().startsWith("q="))
                weight = field.trimmed().mid(2).toDouble();
        if (tag == "uk" || tag.startsWith("uk-"))
            wishes.push_back({PageLanguage::ukrainian, weight, index});
        else if (tag == "en" || tag.startsWith("en-"))
            wishes.push_back({PageLanguage::english, weight, index});
    }
    const auto best = std::ranges::min_element(wishes, [](const Wish& one, const Wish& other) {
        return one.weight != other.weight ? one.weight > other.weight : one.order < other.order;
    });
    return best == wishes.end() || best->weight <= 0 ? PageLanguage::english : best->language;
}

QString confirmationPage(
    PageLanguage language, const QString& stateText, const QString& formKey, const QString& dataFolder)
{
    const auto& words = wordsOf(language);
    const auto folder = QString("<code>%1</code>").arg(dataFolder.toHtmlEscaped());
    return frame(words,
        QString(R"(<h1>%1</h1>
<p>%2</p>
<p class="muted">%3</p>
<form method="post" action="/v1/auth/desktop/confirm">
<input type="hidden" name="state" value="%4">
<input type="hidden" name="form" value="%5">
<button type="submit" autofocus>%6</button>
</form>
<p class="muted">%7</p>)")
            .arg(QString::fromUtf8(words.heading), QString::fromUtf8(words.local),
                QString::fromUtf8(words.folder).arg(folder), stateText.toHtmlEscaped(), formKey.toHtmlEscaped(),
                QString::fromUtf8(words.button), QString::fromUtf8(words.cancel)));
}

QString problemPage(PageLanguage language, const QString& problem)
{
    const auto& words = wordsOf(language);
    // What happened as the heading, as on the application's own page after a failed sign-in; then why, and what now.
    return frame(words,
        QString("<h1>%1</h1>\n<p>%2</p>\n<p class=\"muted\">%3</p>")
            .arg(QString::fromUtf8(words.failed), problem.toHtmlEscaped(), QString::fromUtf8(words.close)));
}

} // namespace vocto::local
