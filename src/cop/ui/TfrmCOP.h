// The COP 4.320 window `TfrmCOP` ("LAYOUT COP - 4.320"), a child of the main window: a month or
// a period, the entity, the file to write, and "Gerar Arquivos", which runs the same engine as
// the command line while the status list and the bars follow the fourteen sections. The entity
// picker and the save dialog come as services, so the window is tested offscreen.
#pragma once

#include "cop/GeradorCOP.h"
#include "cop/ListaStatusCOP.h"
#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "core/ui/Combos.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tcepe::cop::ui {

struct ServicosCOP {
    // The entity picker; the chosen entity's number and name, none when cancelled.
    std::function<std::optional<std::pair<int, QString>>(QWidget *pai)> pesquisaEmpresa;
    // The save dialog ("Salvando Arquivo Texto"); the path chosen, none when cancelled.
    std::function<std::optional<QString>(QWidget *pai, const QString &atual)> salvaArquivo;
};

class TfrmCOP : public QWidget {
    Q_OBJECT
public:
    // `prompter`: where messages go; none: the window's own message boxes.
    TfrmCOP(db::Connection &conexao, config::Configuracao &configuracao, ServicosCOP servicos,
            Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TfrmCOP() override;

    tcepe::ui::ComboMes *cboMes() const { return cboMes_; }
    QLineEdit *edDataIni() const { return edDataIni_; }
    QLineEdit *edDataFim() const { return edDataFim_; }
    QLineEdit *edEmpresa() const { return edEmpresa_; }
    QToolButton *btnEmpresa() const { return btnEmpresa_; }
    QLabel *lblNome() const { return lblNome_; }
    QLineEdit *edArquivo() const { return edArquivo_; }
    QToolButton *btnArquivo() const { return btnArquivo_; }
    QTreeView *lstStatus() const { return lstStatus_; }
    QLabel *lblStatus() const { return lblStatus_; }
    QProgressBar *GParte() const { return GParte_; }
    QProgressBar *GTodos() const { return GTodos_; }
    QPushButton *btnGerar() const { return btnGerar_; }
    ListaStatusCOP &status() { return status_; }
    // The financial year read when the window was shown.
    int exercicio() const { return ano_; }
    bool executando() const { return executando_; }

public slots:
    void FormShow();
    void edEmpresaExit();
    void btnEmpresaClick();
    void btnArquivoClick();
    void btnGerarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class Progresso;
    void avisa(const QString &texto, QWidget *foco);
    void restaura();

    db::Connection &conexao_;
    config::Configuracao &configuracao_;
    ServicosCOP servicos_;
    std::unique_ptr<Prompter> proprio_;
    Prompter &prompter_;
    ListaStatusCOP status_;
    int ano_ = 0;
    bool mostrado_ = false;
    bool executando_ = false;

    tcepe::ui::ComboMes *cboMes_;
    QLineEdit *edDataIni_;
    QLineEdit *edDataFim_;
    QLineEdit *edEmpresa_;
    QToolButton *btnEmpresa_;
    QLabel *lblNome_;
    QLineEdit *edArquivo_;
    QToolButton *btnArquivo_;
    QTreeView *lstStatus_;
    QLabel *lblStatus_;
    QProgressBar *GParte_;
    QProgressBar *GTodos_;
    QPushButton *btnGerar_;
};

} // namespace tcepe::cop::ui
