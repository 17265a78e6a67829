// The preferences window itself: building, opening, closing, the Close
// command and the keys of the window.
#include "preferences-windows/Preferences.h"

#include "preferences-windows/ColourSwatch.h"
#include "preferences-windows/ReorderableList.h"
#include "settings/SettingsStore.h"
#include "sounds/SoundOutput.h"
#include "texts/TextTable.h"
#include "widgets/PlaceFollower.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QPointer<Preferences> g_open;

constexpr int kContentWidth = 690;
constexpr int kContentHeight = 480;

} // namespace

Preferences *Preferences::instance()
{
    if (!g_open) {
        g_open = new Preferences;
        g_open->show();
    }
    return g_open;
}

Preferences *Preferences::existing()
{
    return g_open.data();
}

Preferences::Preferences()
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    BindEvents();
    AddMenuHandlers();
    Event_Opening();
    PlaceFollower::follow(this, [this] { keepPlace(); });
}

Preferences::~Preferences()
{
    if (g_open == this)
        g_open.clear();
}

void Preferences::Layout()
{
    setObjectName(QStringLiteral("Preferences"));
    setWindowTitle(mDialogs::efPreferences());
    // No close box and no zoom: the window closes through its buttons or
    // the Close command, and keeps its size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("PreferencesContent"));
    m_content->setFixedSize(kContentWidth, kContentHeight);
    setCentralWidget(m_content);
    // The menu bar comes on top of the content: the window is as large as
    // both, and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Preferences::BindEvents()
{
    connect(m_buttonOK, &QPushButton::clicked, this, &Preferences::ButtonOK_Pressed);
    connect(m_buttonAnnuler, &QPushButton::clicked, this, &Preferences::ButtonAnnuler_Pressed);
    connect(m_tabPanel, &QTabWidget::currentChanged, this, [this](int index) {
        showPanel(index + 1);
        TabPanel1_PanelChanged();
    });

    connect(m_editTypes, &QLineEdit::textChanged, this, &Preferences::EditTypes_TextChanged);
    connect(m_listTypes->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Preferences::ListTypes_SelectionChanged);
    connect(m_butTypeNew, &QPushButton::clicked, this, &Preferences::ButTypeNew_Pressed);
    connect(m_butTypeModif, &QPushButton::clicked, this, &Preferences::ButTypeModif_Pressed);
    connect(m_butTypeDel, &QPushButton::clicked, this, &Preferences::ButTypeDel_Pressed);
    connect(m_butAjoutCheque, &QPushButton::clicked, this, &Preferences::ButAjoutCheque_Pressed);

    connect(m_editCategories, &QLineEdit::textChanged, this, &Preferences::EditCategories_TextChanged);
    connect(m_listCategories->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Preferences::ListCategories_SelectionChanged);
    connect(m_butCatNew, &QPushButton::clicked, this, &Preferences::ButCatNew_Pressed);
    connect(m_butCatModif, &QPushButton::clicked, this, &Preferences::ButCatModif_Pressed);
    connect(m_butCatDel, &QPushButton::clicked, this, &Preferences::ButCatDel_Pressed);

    connect(m_editLibelles, &QLineEdit::textChanged, this, &Preferences::EditLibelles_TextChanged);
    connect(m_listLibelles->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Preferences::ListLibelles_SelectionChanged);
    m_editDebit->installEventFilter(this);
    m_editCredit->installEventFilter(this);
    connect(m_butLibNew, &QPushButton::clicked, this, &Preferences::ButLibNew_Pressed);
    connect(m_butLibModif, &QPushButton::clicked, this, &Preferences::ButLibModif_Pressed);
    connect(m_butLibDel, &QPushButton::clicked, this, &Preferences::ButLibDel_Pressed);

    const QList<QPair<ColourSwatch *, QString>> swatches = {
        {m_rectCredit, QStringLiteral("RectCredit")},
        {m_rectDebit, QStringLiteral("RectDebit")},
        {m_rectPaires, QStringLiteral("RectPaires")},
        {m_rectPointees, QStringLiteral("RectPointees")},
        {m_rectSoldeNegatif, QStringLiteral("RectSoldeNegatif")},
        {m_rectSoldePositif, QStringLiteral("RectSoldePositif")},
    };
    for (const auto &[swatch, name] : swatches)
        connect(swatch, &ColourSwatch::mouseDown, this, [this, name = name] { Swatch_MouseDown(name); });
    connect(m_colorPicker1, &QColorDialog::currentColorChanged, this, &Preferences::ColorPicker1_ColorSelected);

    for (int index = 0; index < m_son.size(); ++index)
        connect(m_son.at(index), &QComboBox::currentIndexChanged, this, [this, index] { Son_SelectionChanged(index); });
    connect(m_pushButton1, &QPushButton::clicked, this, &Preferences::PushButton1_Pressed);
}

void Preferences::AddMenuHandlers()
{
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { _FileFermer_Action(); });
}

bool Preferences::_FileFermer_Action()
{
    close();
    return false;
}

void Preferences::ButtonAnnuler_Pressed()
{
    closeColorPanel();
    close();
}

void Preferences::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    // Closing drops the window at once: a request that comes before it is
    // deleted builds a new one, which reads the settings afresh.
    if (g_open == this)
        g_open.clear();
    DocumentWindow::closeEvent(event);
}

void Preferences::Event_Closing()
{
    if (PlaceFollower::keepsPlace(this))
        keepPlace();
    // The panel's colours go to this window's swatches: it never outlives
    // them, whichever way the window closes.
    closeColorPanel();
}

void Preferences::keepPlace()
{
    const QRect bounds = geometry();
    routines::gPrefsTop = bounds.top();
    routines::gPrefsLeft = bounds.left();
    routines::gPrefsWidth = m_content->width();
    routines::gPrefsHeight = m_content->height();
}

void Preferences::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        // While the colour panel shows, Escape is meant for the panel, even
        // when the window system hands the key to this window (the panel
        // did not get the keyboard): it closes the panel and keeps every
        // edit made here. The next Escape is Cancel.
        if (closeColorPanel())
            return;
        m_buttonAnnuler->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QPushButton *button = defaultButtonOfPanel(m_tabPanel->currentIndex() + 1);
            button && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    DocumentWindow::keyPressEvent(event);
}

bool Preferences::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_editDebit)
            EditDebit_FocusReceived();
        else if (watched == m_editCredit)
            EditCredit_FocusReceived();
    }
    return DocumentWindow::eventFilter(watched, event);
}

void Preferences::showPanel(int panel)
{
    for (const auto &[control, number] : m_panelControls)
        control->setVisible(number == panel);
}

QPushButton *Preferences::defaultButtonOfPanel(int panel) const
{
    switch (panel) {
    case 1:
        return m_butTypeModif;
    case 2:
        return m_butCatModif;
    case 3:
        return m_butLibModif;
    default:
        return nullptr;
    }
}

void Preferences::beep()
{
    SoundOutput::instance().beep();
}
