// The error grid `DBGridLog` over the export error log: SEQ, TIPO, CHAVE, ERRO, SOLUÇÃO, rows in
// two alternating colours by record number, the current cell highlighted, and its column layout
// kept in the grid layout file of the program's folder.
#pragma once

#include "sagres/LogErros.h"

#include <QColor>
#include <QTableView>

namespace tcepe::sagres::ui {

// Colours of the grid.
inline const QColor kCorLinhaImpar{0xE2, 0xF2, 0xF1};
inline const QColor kCorLinhaPar{0xB8, 0xDC, 0xDC};
inline const QColor kCorSelecionada{0xFF, 0xB8, 0x95};

// The grid layout file: in the program's folder, the program's file name in upper case without
// ".EXE", followed by "_DBGridLog.GRD" ("tcepe" gives TCEPE_DBGridLog.GRD).
QString arquivoLayoutGrade(const QString &pastaPrograma, const QString &arquivoPrograma);

class TGradeErros : public QTableView {
    Q_OBJECT
public:
    explicit TGradeErros(LogErros &log, QWidget *parent = nullptr);

    LogErros &log() const { return log_; }

    // Column order and widths from the layout file, when it exists; columns it does not name
    // keep theirs. Throws config::ConfigError when the file can't be read.
    void carregaLayout(const QString &arquivo);
    // The current column order and widths, written to a temporary name and renamed when whole.
    // Throws config::ConfigError when the file can't be written.
    void salvaLayout(const QString &arquivo) const;

private:
    LogErros &log_;
};

} // namespace tcepe::sagres::ui
