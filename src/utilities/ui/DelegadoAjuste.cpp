// Painting and editing the reference column of the adjustment grids.
#include "utilities/ui/DelegadoAjuste.h"

#include "core/ModeloTabela.h"
#include "core/Prompter.h"
#include "core/Session.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>

namespace tcepe::utilities::ui {

// The three colours go to the base painter. coluna_ and referencias_ decide which cells get the
// reference editors below.
DelegadoAjuste::DelegadoAjuste(int coluna, QStringList referencias, QObject *parent)
    : PintorGrade(tcepe::ui::corWindows(0xC5DADA), tcepe::ui::corWindows(0xF7F9F9), tcepe::ui::corWindows(0x6CB6FF), parent),
      coluna_(coluna), referencias_(std::move(referencias))
{
}

QColor DelegadoAjuste::fundo(const QModelIndex &index, bool destacado) const
{
    // An empty or blank-only reference cell is marked only when it is not highlighted, so a
    // highlighted row keeps the base colour.
    if (!destacado && index.column() == coluna_
        && index.data(ModeloTabela::PapelValor).value<db::Value>().toString().trimmed().isEmpty())
        return tcepe::ui::corWindows(0x8080FF);
    return PintorGrade::fundo(index, destacado);
}

QWidget *DelegadoAjuste::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != coluna_)
        return PintorGrade::createEditor(parent, option, index);
    // A non-empty list gives a combo box, so only listed references can be chosen. An empty list
    // gives a masked date field instead.
    if (!referencias_.isEmpty()) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbReferenciaGrade"));
        combo->setAccessibleName(QStringLiteral("Referência"));
        combo->addItems(referencias_);
        return combo;
    }
    auto *data = new QLineEdit(parent);
    data->setObjectName(QStringLiteral("edDataGrade"));
    data->setAccessibleName(QStringLiteral("Data"));
    // The mask accepts digits only and shows unfilled positions as _.
    data->setInputMask(QStringLiteral("99/99/9999;_"));
    return data;
}

void DelegadoAjuste::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const db::Value v = index.data(ModeloTabela::PapelValor).value<db::Value>();
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // A stored value that is not in the list makes findText return -1, which leaves the combo
        // with no selection.
        combo->setCurrentIndex(combo->findText(v.toString().trimmed()));
        return;
    }
    // The column is checked because editors of other columns may also be line edits; those go to
    // the base class.
    if (auto *data = qobject_cast<QLineEdit *>(editor); data && index.column() == coluna_) {
        const std::optional<QDate> d = v.toDate();
        data->setText(d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString());
        return;
    }
    PintorGrade::setEditorData(editor, index);
}

void DelegadoAjuste::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        // With no item chosen the cell keeps its value.
        if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentText());
        return;
    }
    if (auto *data = qobject_cast<QLineEdit *>(editor); data && index.column() == coluna_) {
        // An incomplete or impossible date leaves the cell as it was.
        const QDate d = QDate::fromString(data->text(), QStringLiteral("dd/MM/yyyy"));
        // For example, "31/02/2024" or "12/__/2024" does not parse and is ignored.
        if (d.isValid())
            model->setData(index, d);
        return;
    }
    PintorGrade::setModelData(editor, model, index);
}

void salvaAjuste(Tdm &dm, ModeloTabela &modelo, QWidget &grade, QAbstractButton &salvar)
{
    // An edit still open in the grid is posted first (leaving the editor commits it).
    if (QWidget *foco = QApplication::focusWidget(); foco && grade.isAncestorOf(foco))
        salvar.setFocus();
    // A closed model has nothing pending, so the button does nothing.
    if (!modelo.aberto())
        return;
    // Any result other than 0 gets no success message.
    if (modelo.aplicar(dm.Conexao()) == 0)
        dm.prompter().information(QStringLiteral("Atenção"), QStringLiteral("Informações Salvas Com Sucesso!"));
}

void voltaAjuste(ModeloTabela &modelo, QDialog &janela)
{
    // Pending edits are discarded before the model is closed, and the dialog is then rejected.
    if (modelo.aberto())
        modelo.descartar();
    modelo.fechar();
    janela.reject();
}

} // namespace tcepe::utilities::ui
