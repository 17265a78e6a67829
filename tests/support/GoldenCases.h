#pragma once

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

// Golden-file tests: one case per folder below a data folder, each run as a
// parameter of a test suite named after its folder.
namespace golden {

// The case folders below that folder, by name.
inline std::vector<std::string> cases(const QString &folder)
{
    std::vector<std::string> names;
    for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(name.toStdString());
    return names;
}

// The case's folder name as a test name (letters and digits only).
inline std::string testName(const ::testing::TestParamInfo<std::string> &info)
{
    std::string name = info.param;
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

} // namespace golden
