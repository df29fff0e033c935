// The lower part of the export window: the status list with its legend above, the error grid
// "Loq de Erros - Arquivos Exportados" below, and the splitter between them, closed (100 %) when
// the window opens and a run starts, opened at the first error to PNLERRO of TCEPEPARAM.INI
// (40 % when absent or "99": the grid gets the larger share), and saved there with the grid
// layout when the window closes (also when the program closes with the window open).
#pragma once

#include "core/Prompter.h"
#include "core/config/Configuracao.h"
#include "sagres/ListaStatus.h"
#include "sagres/LogErros.h"
#include "sagres/ui/TGradeErros.h"
#include "sagres/ui/TListaStatus.h"

#include <QLabel>
#include <QSplitter>
#include <QWidget>

namespace tcepe::sagres::ui {

class TPainelStatusErros : public QWidget {
    Q_OBJECT
public:
    // `arquivoPrograma`: the program's file, which names the grid layout file; by default the
    // running program's.
    TPainelStatusErros(ListaStatus &status, LogErros &log, config::Configuracao &configuracao, Prompter &prompter,
                       QWidget *parent = nullptr, QString arquivoPrograma = {});

    TListaStatus *lstStatus() const { return lstStatus_; }
    TGradeErros *DBGridLog() const { return DBGridLog_; }
    QSplitter *splitter() const { return splitter_; }
    QLabel *titulo() const { return titulo_; }
    QString arquivoLayout() const;

    // The list's share of the splitter, in percent; 100 when the grid is closed.
    int percentual() const;
    void setPercentual(int percentual);

    // The window opens: grid layout from its file when there is one, error pane closed.
    // Throws config::ConfigError when the layout file can't be read.
    void abre();
    // A run starts: error pane closed.
    void fechaPainelErros();
    // An error reached the log: the splitter to PNLERRO, or 40 % (also when TCEPEPARAM.INI can't
    // be read, or holds "99" or a value that would leave the list or the grid without room).
    void abrePainelErros();
    // The window closes: PNLERRO and the grid layout saved. Throws config::ConfigError.
    void fecha();

private:
    config::Configuracao &configuracao_;
    QString arquivoPrograma_;
    TListaStatus *lstStatus_;
    TGradeErros *DBGridLog_;
    QSplitter *splitter_;
    QLabel *titulo_;
    int pedido_ = 100; // the share asked for, until the splitter has a size
};

} // namespace tcepe::sagres::ui
