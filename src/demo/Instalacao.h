// Builds a sample installation of the host product in a folder: ORVA.INI pointing at the
// folder's own databases, the year's and the previous year's databases from the stand-in host
// schema, the shared-tables database TCE_PCASP.FDB and the report-template folder.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tcepe::demo {

struct OpcoesInstalacao {
    QString pasta;
    int ano = 2024;
    bool substituir = false; // --force: rebuild over an existing installation
};

class InstalacaoError : public std::runtime_error {
public:
    explicit InstalacaoError(const QString &m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// Where the stand-in schemas are: TCEPE_DB_DIR when set, else the source tree's db/.
QString pastaEsquemas();

// Creates the installation; `registro` receives one line per thing made. Throws
// InstalacaoError for a folder that already holds one (unless substituir) and DatabaseError
// for a failing script.
void criarInstalacao(const OpcoesInstalacao &opcoes, const std::function<void(const QString &)> &registro);

} // namespace tcepe::demo
