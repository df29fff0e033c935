#include "Session.h"

namespace tcepe {

namespace {
const QString tituloErroBase = QStringLiteral("Erro na Base de Dados");
}

db::ConnectionSettings connectionSettingsFromEnvironment(const QProcessEnvironment &env)
{
    db::ConnectionSettings s;
    const QString user = env.value(QStringLiteral("ISC_USER")).trimmed();
    if (!user.isEmpty())
        s.user = user;
    if (env.contains(QStringLiteral("ISC_PASSWORD")))
        s.password = env.value(QStringLiteral("ISC_PASSWORD"));
    return s;
}

Tdm::Tdm(config::Configuracao configuracao, Prompter &prompter, db::ConnectionSettings settings)
    : configuracao_(std::move(configuracao)), prompter_(prompter), settings_(std::move(settings))
{
}

QString Tdm::nomeBase() const
{
    return configuracao_.CaminhoSistema(QStringLiteral("B")) + QStringLiteral("ORVA") + configuracao_.ano()
           + QStringLiteral(".FDB");
}

QString Tdm::nomeBaseAnterior() const
{
    return configuracao_.CaminhoSistema(QStringLiteral("BA")) + QStringLiteral("ORVA")
           + QString::number(configuracao_.ano().toInt() - 1) + QStringLiteral(".FDB");
}

QString Tdm::nomeBasePCASP() const
{
    return configuracao_.CaminhoSistema(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
}

bool Tdm::BaseExiste(const QString &fileName, const QString &code) const
{
    try {
        QString c = code;
        c.replace(QLatin1Char('D'), QLatin1Char('B'));
        db::Connection probe = db::Connection::open(configuracao_.CaminhoSistema(c) + fileName, settings_);
        probe.close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void Tdm::abrir()
{
    const QString ano = configuracao_.ano();
    if (!BaseExiste(QStringLiteral("ORVA") + ano + QStringLiteral(".FDB"), QStringLiteral("D"))) {
        prompter_.error(tituloErroBase,
                        QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
        throw SessionEnded(QStringLiteral("Base de dados do ano não encontrada"));
    }
    conexao_ = db::Connection::open(nomeBase(), settings_);
    const db::Rows rows = conexao_.query(QStringLiteral("SELECT * FROM CADCLI"));
    if (!rows.empty())
        cliente_ = rows.front();
}

void Tdm::reconectar()
{
    conexao_.close();
    conexao_ = db::Connection::open(nomeBase(), settings_);
}

QString Tdm::exercicio() const
{
    return cliente_.has(QStringLiteral("MEXER")) ? cliente_[QStringLiteral("MEXER")].toString() : QString();
}

db::Connection *Tdm::ConexaoAnt()
{
    if (conexaoAnt_.isOpen())
        return &conexaoAnt_;
    const QString anterior = QString::number(configuracao_.ano().toInt() - 1);
    if (!BaseExiste(QStringLiteral("ORVA") + anterior + QStringLiteral(".FDB"), QStringLiteral("DA"))) {
        prompter_.warning(QStringLiteral("Atençao"),
                          QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios "
                                         "ficarão incompletos sem essas informações!"));
        return nullptr;
    }
    conexaoAnt_ = db::Connection::open(nomeBaseAnterior(), settings_);
    return &conexaoAnt_;
}

void Tdm::comConexaoPCASP(const std::function<void(db::Connection &)> &work)
{
    const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
    if (!BaseExiste(arquivo, QStringLiteral("TD"))) {
        prompter_.error(tituloErroBase, QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo
                                            + QStringLiteral("!!! O Sistema será finalizado."));
        throw SessionEnded(QStringLiteral("TCE_PCASP.FDB não encontrada"));
    }
    db::Connection pcasp = db::Connection::open(nomeBasePCASP(), settings_);
    work(pcasp);
    pcasp.close();
}

} // namespace tcepe
