/*
 * Builds the account window with its two balance fields and a menu handler that closes it, then
 * reads a document from a stream. Lecture shows the window after a read without error.
 */
#include "account/Fenetre1.h"

#include "foundations/TextTable.h"

#include <QFileDevice>
#include <QLineEdit>
#include <QVBoxLayout>

Fenetre1::Fenetre1(QWidget *parent) : DocumentWindow(parent)
{
    setObjectName(QStringLiteral("Fenetre1"));
    // Closing deletes the window, so a plain pointer kept elsewhere dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(routines::SansTitre());
    resize(750, 300);
    setMinimumSize(750, 300);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    m_fieldSoldeInit = new QLineEdit(central);
    m_fieldSoldeInit->setObjectName(QStringLiteral("FieldSoldeInit"));
    m_fieldSoldeBanque = new QLineEdit(central);
    m_fieldSoldeBanque->setObjectName(QStringLiteral("FieldSoldeBanque"));
    m_fieldSoldeBanque->setReadOnly(true);
    layout->addWidget(m_fieldSoldeInit);
    layout->addWidget(m_fieldSoldeBanque);
    layout->addStretch();
    setCentralWidget(central);

    bindMenuHandler(QStringLiteral("FileFermer"), [this] { close(); });
}

Fenetre1::LectureStatus Fenetre1::Lecture(QIODevice &stream)
{
    if (!stream.isReadable())
        return LectureStatus::Unreadable;
    stream.readAll();
    // readAll returns no status, so a file's failed read shows up only in error(); other kinds of
    // device pass unchecked.
    if (auto *file = qobject_cast<QFileDevice *>(&stream); file && file->error() != QFileDevice::NoError)
        return LectureStatus::Unreadable;
    show();
    return LectureStatus::Read;
}
