#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

// The text of a field that code loads from what the program holds (an
// operation, a preset), where that text may be longer than the user may
// type. Within the limit the field shows and edits it as any text. Past it
// the field would cut it to its maximum length, and a text of hundreds of
// megabytes in a field brings back Qt's text layout failure: the field then
// shows only its beginning (ShownText::head), read-only, with a tooltip
// saying why, and the text is held whole here, so that OK hands it back
// unchanged whatever else the user changes. As soon as anything else is
// written into the field (a preset chosen, a row picked in a list, the
// field cleared) it is an ordinary field again, with its own tooltip.
class HeldText : public QObject
{
    Q_OBJECT

public:
    // Holds the field's text from now on; parented to the field.
    explicit HeldText(QLineEdit *field);

    // Writes the text into the field as described above.
    void setText(const QString &text);
    // The text the field stands for: the whole text held while the field
    // still shows its beginning, else what the field holds.
    QString text() const;
    // Whether the field shows only the beginning of its text.
    bool isHeld() const { return m_held; }

    // What the tooltip of such a field says.
    static QString toolTip();

private:
    void release();

    QPointer<QLineEdit> m_field;
    QString m_whole;
    QString m_shown;
    bool m_held = false;
    bool m_readOnlyBefore = false;
    QString m_toolTipBefore;
};
