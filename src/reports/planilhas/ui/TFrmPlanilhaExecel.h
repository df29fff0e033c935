// The court's spreadsheet window `TFrmPlanilhaExecel` ("  Criar Planilha para Tribunal de Contas"):
// a month or a period, an entity or all of them, the two choices, and "Criar Panilha .xls", which
// asks where to save once the period is known to have events, writes the .xlsx and offers to open
// it. The entity picker, the save dialog and the opening of the file come as services, so the
// window is tested offscreen.
#pragma once

#include "core/Prompter.h"
#include "core/db/Database.h"
#include "core/ui/Combos.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

namespace tcepe::reports::ui {

struct ServicosPlanilha {
    // The entity picker: the chosen entity's number and name, none when cancelled.
    std::function<std::optional<std::pair<int, QString>>(QWidget *pai)> pesquisaEmpresa;
    // The save dialog: the path chosen (ending in .xlsx), none when cancelled.
    std::function<std::optional<QString>(QWidget *pai)> salvaArquivo;
    // Opens the written file in the user's spreadsheet program.
    std::function<void(const QString &arquivo)> abreArquivo;
};

class TFrmPlanilhaExecel : public QDialog {
    Q_OBJECT
public:
    // `prompter`: where messages go; none: the window's own message boxes.
    TFrmPlanilhaExecel(db::Connection &conexao, ServicosPlanilha servicos, Prompter *prompter = nullptr,
                       QWidget *parent = nullptr);
    ~TFrmPlanilhaExecel() override;

    tcepe::ui::ComboMes *cbMesRef() const { return cbMesRef_; }
    QLineEdit *evDataIni() const { return evDataIni_; }
    QLineEdit *evDataFim() const { return evDataFim_; }
    QLineEdit *edEmpresa() const { return edEmpresa_; }
    QToolButton *btnEntidade() const { return btnEntidade_; }
    QLabel *lblNome() const { return lblNome_; }
    QCheckBox *chPagamentos() const { return chPagamentos_; }
    QCheckBox *chRestos() const { return chRestos_; }
    QPushButton *BitPlanilha() const { return BitPlanilha_; }
    QPushButton *BitFechar() const { return BitFechar_; }
    QLabel *lblAguarde() const { return lblAguarde_; }
    QProgressBar *barra() const { return barra_; }
    int mexer() const { return mexer_; }

public slots:
    void FormShow();
    void btnEntidadeClick();
    void BitPlanilhaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ocupado(bool sim);

    db::Connection &conexao_;
    ServicosPlanilha servicos_;
    std::unique_ptr<Prompter> proprio_;
    Prompter &prompter_;
    int mexer_ = 0;
    bool mostrado_ = false;

    tcepe::ui::ComboMes *cbMesRef_;
    QLineEdit *evDataIni_, *evDataFim_, *edEmpresa_;
    QToolButton *btnEntidade_;
    QLabel *lblNome_, *lblAguarde_;
    QCheckBox *chPagamentos_, *chRestos_;
    QPushButton *BitPlanilha_, *BitFechar_;
    QProgressBar *barra_;
};

inline const QString kMsgErroTransferencia = QStringLiteral("\\Ocorreu erro ao executar a transferência\\");

// The window with the program's services (picker, save dialog, the desktop's opener).
std::unique_ptr<QDialog> criaPlanilhaTribunal(db::Connection &conexao, QWidget *parent = nullptr);

} // namespace tcepe::reports::ui
