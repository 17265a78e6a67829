#pragma once

#include <QLocale>

// Sets the default locale for one scope and puts the previous one back.
class LocaleGuard
{
public:
    explicit LocaleGuard(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    explicit LocaleGuard(const char *name) : LocaleGuard(QLocale(QString::fromLatin1(name))) {}
    ~LocaleGuard() { QLocale::setDefault(m_previous); }
    LocaleGuard(const LocaleGuard &) = delete;
    LocaleGuard &operator=(const LocaleGuard &) = delete;

private:
    QLocale m_previous;
};
