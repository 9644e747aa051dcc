/*
 * Runs a modal QFileDialog limited to folders, with a relabelled accept button. It returns the
 * first selected path; a cancel, or an accept with nothing selected, gives nullopt.
 */
#include "HalvaneApp/Desktop/FolderChooserDialog.h"

#include <QFileDialog>

namespace halvane {

std::optional<QString> FolderChooserDialog::choose(QWidget *over, const QString &title, const QString &confirmText)
{
    QFileDialog dialog(over, title);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, confirmText);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace halvane
