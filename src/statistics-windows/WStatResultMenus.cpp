// The statistics window's menu commands and the copy of its category results.
#include "statistics-windows/WStatResult.h"

#include "settings/SettingsStore.h"
#include "statistics/StatResultModel.h"
#include "windows/MenuBar1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QTableView>

void WStatResult::AddMenuHandlers()
{
    // Edit > Copy is the item every window shares.
    bindMenuHandler(QStringLiteral("EditCopym"), [this] { EditCopy_Action(); });
    bindMenuHandler(QStringLiteral("FileFermer"), [this] { FileFermer_Action(); });
    bindMenuHandler(QStringLiteral("FileSave"), [this] { FileSave_Action(); });
    bindMenuHandler(QStringLiteral("FilePrint"), [this] { FilePrint_Action(); });
}

void WStatResult::Event_MenuBarSelected()
{
    MenuBar1 &bar = MenuBar1::instance();
    for (const char *name : {"FileSave", "FilePrint", "EditCopym"}) {
        if (QAction *item = bar.item(QString::fromLatin1(name)))
            item->setEnabled(true);
    }
}

void WStatResult::EditCopy_Action()
{
    // By position, the list's last row left out: as the statistics build
    // the list, the categories and the other row, never the Total row.
    const int last = qMin(routines::NbCategories, m_categoryModel->rowCount() - 2);
    const QItemSelectionModel *selection = m_listCategory->selectionModel();
    QString text;
    for (int row = 0; row <= last; ++row) {
        if (!selection->isRowSelected(row, QModelIndex()))
            continue;
        text += m_categoryModel->cell(row, 0) + u'\t' + m_categoryModel->cell(row, 1) + u'\t'
                + m_categoryModel->cell(row, 2) + u'\r';
    }
    // Nothing to copy: whatever the clipboard holds stays there.
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void WStatResult::FileFermer_Action()
{
    close();
}

void WStatResult::FileSave_Action()
{
    if (AccountHost *bound = host())
        bound->Enregistre(false);
}
