#pragma once

#include <QByteArray>
#include <QString>

namespace vocto::local {

enum class PageLanguage { english, ukrainian };

/// The language of the pages that the browser prefers, from its Accept-Language header.
PageLanguage pageLanguage(const QByteArray& acceptLanguage);

/// The page on which the user confirms the sign-in. `formKey` ties the confirmation to this page.
QString confirmationPage(
    PageLanguage language, const QString& stateText, const QString& formKey, const QString& dataFolder);

/// A page that explains why the sign-in cannot go on.
QString problemPage(PageLanguage language, const QString& problem);

} // namespace vocto::local
