// The export window `TfrmGeraArquivoTXT`, a child of the main window: the month with its period
// table, the entity and its court unit, the folder, the options, and "Gerar Arquivos", which
// runs the same export code as the command line while the bars move and "Cancelar" stays live.
// Pickers, previews and the picture window come as services, so the window is tested offscreen.
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "core/db/Database.h"
#include "core/ui/Combos.h"
#include "sagres/Exportacao.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"
#include "sagres/ui/TPainelStatusErros.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace tcepe::sagres::ui {

// What the window asks of the program around it.
struct ServicosExportacao {
    // The entity search (`TFrmPesquisaEmpresa` over the backdrop); none when cancelled.
    std::function<std::optional<DadosEntidade>(QWidget *pai)> pesquisaEmpresa;
    // The folder window; the folder accepted, ending with its separator. By default `TfrmOpenDiretorio`.
    std::function<std::optional<QString>(QWidget *pai, const QString &atual)> escolhePasta;
    // Shows a check's list and returns when it is closed.
    std::function<void(QWidget *pai, const ListaVerificacao &lista)> imprimeLista;
    // "Imprimir Erros": the error report of the last run; none: the button stays disabled.
    std::function<void(QWidget *pai, const LogErros &log, int referencia)> imprimeErros;
    // January's picture window. By default `TFrmHelp` over the backdrop.
    std::function<void(QWidget *pai)> mostraFiguraContaCaixa;
    // Today, for the month chosen at opening.
    std::function<QDate()> hoje;
};

class TfrmGeraArquivoTXT : public QWidget {
    Q_OBJECT
public:
    // `prompter`: where messages go; none: the window's own message boxes.
    TfrmGeraArquivoTXT(db::Connection &conexao, config::Configuracao &configuracao, ServicosExportacao servicos,
                       Prompter *prompter = nullptr, QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // The controls, by their names.
    QLabel *lblTitulo() const { return lblTitulo_; }
    QLabel *lblVersao() const { return lblVersao_; }
    tcepe::ui::ComboMes *cboMesSAGRES() const { return cboMesSAGRES_; }
    QLineEdit *edCaminho() const { return edCaminho_; }
    QToolButton *btnAbrir() const { return btnAbrir_; }
    QLineEdit *edUnidade() const { return edUnidade_; }
    QLineEdit *edEmpresa() const { return edEmpresa_; }
    QToolButton *btnEntidade() const { return btnEntidade_; }
    QLabel *lblNome() const { return lblNome_; }
    QCheckBox *chINICIAL() const { return chINICIAL_; }
    QCheckBox *chElenco() const { return chElenco_; }
    QCheckBox *rzChEmpresa() const { return rzChEmpresa_; }
    QPushButton *BitVerificacao() const { return BitVerificacao_; }
    QPushButton *btnGeraArq() const { return btnGeraArq_; }
    QPushButton *BitParar() const { return BitParar_; }
    QPushButton *btnVisualizar() const { return btnVisualizar_; }
    QToolButton *spHelp() const { return spHelp_; }
    QLabel *lblStatus() const { return lblStatus_; }
    QProgressBar *GParte() const { return GParte_; }
    QProgressBar *GTodos() const { return GTodos_; }
    TPainelStatusErros *painel() const { return painel_; }

    ListaStatus &status() { return status_; }
    LogErros &log() { return log_; }
    // The last run's result (its state stays for the list, the grid and the report).
    const std::optional<ResultadoExportacao> &ultimaExecucao() const { return ultima_; }
    bool executando() const { return executando_; }
    bool pararPedido() const { return parar_; }

    // The choices as the controls hold them.
    EscolhasExportacao escolhas() const;

public slots:
    void FormShow();
    void cboMesSAGRESChange();
    void edEmpresaExit();
    void btnEntidadeClick();
    void btnAbrirClick();
    void btnGeraArqClick();
    void BitPararClick();
    void BitVerificacaoClick();
    void btnVisualizarClick();
    void spHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    class Progresso;
    class Observador;
    class Impressora;
    void mostraEntidade(const DadosEntidade &e);
    void restaura();
    void foca(CampoExportacao campo);
    int exercicio() const;

    db::Connection &conexao_;
    config::Configuracao &configuracao_;
    ServicosExportacao servicos_;
    std::unique_ptr<Prompter> proprio_;
    Prompter &prompter_;
    ListaStatus status_;
    LogErros log_;
    QString ANO_;
    bool mostrado_ = false;
    bool executando_ = false;
    bool parar_ = false;
    std::optional<ResultadoExportacao> ultima_;

    QLabel *lblTitulo_;
    QLabel *lblVersao_;
    tcepe::ui::ComboMes *cboMesSAGRES_;
    QLineEdit *edCaminho_;
    QToolButton *btnAbrir_;
    QLineEdit *edUnidade_;
    QLineEdit *edEmpresa_;
    QToolButton *btnEntidade_;
    QLabel *lblNome_;
    QCheckBox *chINICIAL_;
    QCheckBox *chElenco_;
    QCheckBox *rzChEmpresa_;
    QPushButton *BitVerificacao_;
    QPushButton *btnGeraArq_;
    QPushButton *BitParar_;
    QPushButton *btnVisualizar_;
    QToolButton *spHelp_;
    QLabel *lblStatus_;
    QProgressBar *GParte_;
    QProgressBar *GTodos_;
    TPainelStatusErros *painel_;
};

} // namespace tcepe::sagres::ui
