#include "automatic-windows/SaisieAutoAnnee.h"

#include "automatic/YearlyList.h"
#include "numbers/Dates.h"
#include "texts/ShownText.h"
#include "texts/TextTable.h"
#include "widgets/ErreurWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kFirstMonthLeft = 112;
constexpr int kMonthSpacing = 20;

// The labels of the month letters keep the names they were designed with.
const char *const kLetterNames[12] = {"StaticText3",  "StaticText4",  "StaticText7",  "StaticText8",
                                      "StaticText9",  "StaticText10", "StaticText11", "StaticText12",
                                      "StaticText13", "StaticText14", "StaticText15", "StaticText16"};

// January's letter is translated; the others are the same in every language.
QString letterOf(int month)
{
    static const char kLetters[] = "JFMAMJJASOND";
    return month == 1 ? mSaisie::efM1() : QString(QChar::fromLatin1(kLetters[month - 1]));
}

QString monthNumber(int month)
{
    return routines::formatagedate(QString::number(month), 2);
}

} // namespace

SaisieAutoAnnee::SaisieAutoAnnee() : AutoEntryDialog(AutoKind::Yearly)
{
    const QFont plain = plainFont();
    m_fieldMois = hiddenField("FieldMois", QRect(70, 93, 27, 22));
    m_fieldMois->setText(QStringLiteral("12"));
    m_fieldMois->setToolTip(mSaisie::HelpMois());

    for (int month = 1; month <= 12; ++month) {
        const int left = kFirstMonthLeft + (month - 1) * kMonthSpacing;
        auto *letter = new QLabel(letterOf(month), this);
        letter->setObjectName(QString::fromLatin1(kLetterNames[month - 1]));
        letter->setTextFormat(Qt::PlainText);
        blackOnWhite(letter);
        letter->setGeometry(left, 32, 16, 20);
        letter->setFont(plain);
        letter->setAlignment(Qt::AlignCenter);
        m_letters[size_t(month - 1)] = letter;

        auto *box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("cb") + monthNumber(month));
        box->setGeometry(left, 56, 20, 20);
        box->setFont(plain);
        m_boxes[size_t(month - 1)] = box;
    }

    m_cbBeep = new QCheckBox(mSaisie::emettreson(), this);
    m_cbBeep->setObjectName(QStringLiteral("cbBeep"));
    m_cbBeep->setToolTip(mSaisie::HelpcbBeep());
    m_cbBeep->setGeometry(29, 233, 279, 20);
    m_cbBeep->setFont(plain);

    // The month boxes and the beep box come after the menus in the
    // keyboard order, before Today.
    QWidget *previous = MenuType();
    for (QCheckBox *box : m_boxes) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, m_cbBeep);
    setTabOrder(m_cbBeep, PushButton2());
    watchWheelOfEveryControl();
}

QCheckBox *SaisieAutoAnnee::monthBox(int month) const
{
    return month >= 1 && month <= 12 ? m_boxes[size_t(month - 1)] : nullptr;
}

QLabel *SaisieAutoAnnee::monthLetter(int month) const
{
    return month >= 1 && month <= 12 ? m_letters[size_t(month - 1)] : nullptr;
}

void SaisieAutoAnnee::loadMark(const oLigne &ligne)
{
    m_cbBeep->setChecked(ligne.pointage == YearlyList::beepMark());
}

QString SaisieAutoAnnee::markOfEntry() const
{
    return m_cbBeep->isChecked() ? YearlyList::beepMark() : QString();
}

void SaisieAutoAnnee::loadMonths(const oLigne &ligne)
{
    // Never shown, and written again from the boxes by OK.
    m_fieldMois->setText(ShownText::head(ligne.mois).toString());
    // The boxes show the months that the list marks for the operation, read
    // the same way ("3" or "03" is March), so that opening an operation and
    // pressing OK never drops one of its months. OK writes them as "03".
    const std::array<bool, 13> chosen = YearlyList::chosenMonths(ligne.mois);
    for (int month = 1; month <= 12; ++month)
        m_boxes[size_t(month - 1)]->setChecked(chosen[size_t(month)]);
}

bool SaisieAutoAnnee::takeMonths(oLigne &ligne)
{
    // Always in calendar order, each month once.
    QString months;
    for (int month = 1; month <= 12; ++month) {
        if (m_boxes[size_t(month - 1)]->isChecked())
            months += monthNumber(month);
    }
    m_fieldMois->setText(months);
    if (months.isEmpty()) {
        Erreurs::ErreurStr(Erreurs::erreur03(), this);
        return false;
    }
    ligne.mois = months;
    return true;
}
