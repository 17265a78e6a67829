#pragma once

#include <QValidator>

// Limits what the user types to a number of characters, while code may
// still write longer texts (a maximum length would also cut setText: the
// year arrows write "10000").
class TypingLimit : public QValidator
{
public:
    TypingLimit(int length, QObject *parent) : QValidator(parent), m_length(length) {}
    State validate(QString &input, int &) const override
    {
        return input.size() <= m_length ? Acceptable : Invalid;
    }

private:
    int m_length;
};
