// The regional menu `TfrmPE_REGIONAIS` ("Imprimir Relatórios [Regionais]"): the reference month
// and the seven rows (Tables I-III, the monthly list, ANUAIS I-III); a click opens the row's
// window modally and marks the row. The report windows run the registered reports (tcepe-cli
// report tabela-i ...) and preview them; the ANUAIS windows write their spreadsheets, and
// ANUAIS III keeps the withholding flags of the revenue items.
#pragma once

#include "reports/engine/PageModel.h"
#include "reports/regionais/FlagsRetencao.h"
#include "reports/regionais/TabelaIII.h"

#include "core/Prompter.h"
#include "core/ui/Combos.h"

#include <QDialog>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;

namespace tcepe {
class Tdm;
}

namespace tcepe::reports::ui {

using MostraRegional = std::function<void(PageModel, QWidget *)>;

// Tables I and II and the monthly list: an explanation, (the list: the type of commitments), and
// "&Imprimir", which previews the registered report of the month.
class TfrmTabelaRegional : public QDialog {
    Q_OBJECT
public:
    TfrmTabelaRegional(Tdm &dm, QString relatorio, int mes, MostraRegional mostra, QWidget *parent = nullptr);
    QPushButton *BitBtn1;   // "&Imprimir"
    QPushButton *BitFechar; // "Fechar"
    QRadioButton *tipos[3] = {nullptr, nullptr, nullptr}; // the monthly list only
    void BitBtn1Click();

private:
    Tdm &dm_;
    QString relatorio_;
    int mes_;
    MostraRegional mostra_;
};

// ANUAIS I, II and III: the period (the exercise by default), the file, "Gerar Planilha".
class TfrmAnuais : public QDialog {
    Q_OBJECT
public:
    enum class Qual { I, II, III };
    // `salva`: the save dialog (path chosen, ending in .xlsx), none when cancelled.
    TfrmAnuais(Tdm &dm, Qual qual, std::function<std::optional<QString>(QWidget *)> salva, QWidget *parent = nullptr);

    QLineEdit *evDataIni;
    QLineEdit *evDataFim;
    QLineEdit *edArquivo;
    QPushButton *btnArquivo;
    QPushButton *btnGerar; // "Gerar Planilha"
    QPushButton *btnFechar;
    QRadioButton *tipos[4] = {nullptr, nullptr, nullptr, nullptr}; // ANUAIS I
    QLineEdit *edCategoria = nullptr;                              // ANUAIS I
    QTableWidget *grdFlags = nullptr;                               // ANUAIS III
    QLabel *lblFlags = nullptr;                                     // ANUAIS III: what the last click wrote

    void btnGerarClick();
    // A click on a flag cell of the grid: the rule, written at once in one transaction.
    void flagClick(int linha, int coluna);
    const std::vector<FlagsFicha> &flags() const { return flags_; }

private:
    void carregaFlags();
    void mostraLinha(int linha);

    Tdm &dm_;
    Qual qual_;
    std::function<std::optional<QString>(QWidget *)> salva_;
    std::vector<FlagsFicha> flags_;
};

// Table III: the bidding processes typed in a grid, kept in the data folder's file; "&OK" saves
// ("Dados Salvos !"), "Imprimir" previews, "Fechar" closes without saving.
class TTabela_III : public QDialog {
    Q_OBJECT
public:
    TTabela_III(Tdm &dm, int mes, MostraRegional mostra, QWidget *parent = nullptr);
    QTableWidget *grade;
    QPushButton *btnOk, *btnImprimir, *btnFechar;
    QString arquivo() const { return arquivo_; }
    void btnOkClick();
    void btnImprimirClick();
    // F2 in a company column: the multi-line text editor (tests replace it).
    std::function<std::optional<QString>(const QString &atual)> editaTexto;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    std::vector<ProcessoLicitatorio> processos(bool *valido) const;
    void garanteLinhaVazia();

    Tdm &dm_;
    int mes_;
    MostraRegional mostra_;
    QString arquivo_;
};

class TfrmPE_REGIONAIS : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPE_REGIONAIS(Tdm &dm, QWidget *parent = nullptr);
    // How a row's window is shown (exec by default); tests drive it instead.
    void setAbreJanela(std::function<void(QDialog &)> abre) { abre_ = std::move(abre); }
    void setMostraRelatorio(MostraRegional mostra) { mostra_ = std::move(mostra); }
    void setSalvaArquivo(std::function<std::optional<QString>(QWidget *)> salva) { salva_ = std::move(salva); }

    tcepe::ui::ComboMes *cbMesRef;
    QTreeWidget *ListView3;
    void ListView3Click(int linha);

private:
    Tdm &dm_;
    std::function<void(QDialog &)> abre_;
    MostraRegional mostra_;
    std::function<std::optional<QString>(QWidget *)> salva_;
};

inline const QString kMsgEscolhaMesRegional = QStringLiteral("Escolha o Mês de Referência !");

// A new menu for the main window's child area (deleted when it closes).
QWidget *criaJanelaRegionais(Tdm &dm, QWidget *parent = nullptr);

} // namespace tcepe::reports::ui
