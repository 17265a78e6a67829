#pragma once

#include "app/DocumentWindow.h"

#include <QString>

class QIODevice;
class QLineEdit;

// The window of one open account. For now it holds only what the
// application sets when it creates an account: the values of a new account,
// the file, the modified flag.
class Fenetre1 : public DocumentWindow
{
    Q_OBJECT
public:
    explicit Fenetre1(QWidget *parent = nullptr);

    enum class LectureStatus {
        Read,      // the document is in the window
        Refused,   // the reader told the user why; the window keeps no file
        Unreadable // the stream failed: nothing could be read
    };
    // Reads the document from a stream that the caller opened and closes.
    LectureStatus Lecture(QIODevice &stream);

    QLineEdit *FieldSoldeInit() const { return m_fieldSoldeInit; }
    QLineEdit *FieldSoldeBanque() const { return m_fieldSoldeBanque; }

    // The account's document file: empty until saved or read.
    QString myFile;
    bool bmodif = false;
    qint64 TriListOperation = 0;
    qint64 gDateAuto = 0;
    QString numerocheque;
    QString moissaisie;
    QString joursaisie;
    QString anneesaisie;
    int SaisieLeft = 100;
    int SaisieTop = 100;
    int SaisieAutoMensLeft = 50;
    int SaisieAutoMensTop = 50;
    int SaisieAutoAnneeLeft = 50;
    int SaisieAutoAnneeTop = 50;

private:
    QLineEdit *m_fieldSoldeInit = nullptr;
    QLineEdit *m_fieldSoldeBanque = nullptr;
};
