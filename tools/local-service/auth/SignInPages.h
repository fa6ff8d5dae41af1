#pragma once

#include <QString>

namespace vocto::local {

/// The page on which the user confirms the sign-in. `formKey` ties the confirmation to this page.
QString confirmationPage(const QString& stateText, const QString& formKey, const QString& dataFolder);

/// A page that explains why the sign-in cannot go on.
QString problemPage(const QString& problem);

} // namespace vocto::local
