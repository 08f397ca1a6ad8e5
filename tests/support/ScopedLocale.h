#pragma once

#include <QLocale>
#include <clocale>
#include <string>

// Sets the C library's locale of the whole process (as the application object does from the
// environment) for the life of the object, and puts the previous one back. A test that depends on
// the locale sets the one it means with this; "bg_BG.UTF-8" is the users' desktop (decimal comma),
// which scripts/setup.sh generates.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) {
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            m_previous = current;
        m_set = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() {
        if (!m_previous.empty())
            std::setlocale(LC_ALL, m_previous.c_str());
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

    // Whether the locale was there to set.
    bool IsSet() const { return m_set; }

private:
    std::string m_previous;
    bool m_set = false;
};

// Sets Qt's default locale (the one the program writes numbers in where the operator's desktop
// decides, as the CSV export's decimal separator) for the life of the object, and puts the
// previous one back.
class ScopedDefaultLocale {
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(m_previous); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    const QLocale m_previous;
};

// The locales every number routine is tried under: the C library's own and the users' desktop.
inline constexpr const char* kTestedLocales[] = {"C", "bg_BG.UTF-8"};
