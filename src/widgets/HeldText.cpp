/*
 * Keeps a text too long for its field whole while the field shows its beginning. setText decides
 * between the two states, and a change of the field to anything but that beginning ends the
 * holding through release.
 */
#include "widgets/HeldText.h"

#include "texts/ShownText.h"
#include "texts/TextTable.h"

#include <QLineEdit>

#include <algorithm>

HeldText::HeldText(QLineEdit *field) : QObject(field), m_field(field)
{
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_held && text != m_shown)
            release();
    });
}

QString HeldText::toolTip()
{
    return mSaisie::HelpTexteTropLong();
}

void HeldText::setText(const QString &text)
{
    if (!m_field)
        return;
    // The field's own maximum length would cut what it is given.
    const qsizetype room = std::min<qsizetype>(ShownText::kLength, m_field->maxLength());
    if (text.size() <= room) {
        release();
        m_field->setText(text);
        return;
    }
    // When a text is already held, the field's present state is the holding one and must not be
    // saved as the earlier one.
    if (!m_held) {
        m_readOnlyBefore = m_field->isReadOnly();
        m_toolTipBefore = m_field->toolTip();
    }
    m_whole = text;
    m_shown = ShownText::head(text, room).toString();
    // Set before the field is written, or textChanged would compare with an old beginning and
    // release at once.
    m_held = true;
    m_field->setReadOnly(true);
    m_field->setToolTip(toolTip());
    m_field->setText(m_shown);
    m_field->setCursorPosition(0);
}

QString HeldText::text() const
{
    if (m_held)
        return m_whole;
    return m_field ? m_field->text() : QString();
}

void HeldText::release()
{
    if (!m_held)
        return;
    m_held = false;
    m_whole.clear();
    m_shown.clear();
    if (!m_field)
        return;
    m_field->setReadOnly(m_readOnlyBefore);
    m_field->setToolTip(m_toolTipBefore);
}
