#include "ExportacaoLinhaComando.h"

#include "Command.h"

#include "sagres/Escritor.h"
#include "sagres/Exportacao.h"


namespace tcepe::cli {

namespace {

const QString kSecaoParametros = QStringLiteral("VUZUD_2014");

class ImpressoraTexto : public sagres::ImpressoraListas {
public:
    explicit ImpressoraTexto(QTextStream &saida) : saida_(saida) {}
    void imprime(const sagres::ListaVerificacao &lista) override
    {
        saida_ << sagres::textoLista(lista) << '\n';
        saida_.flush();
    }

private:
    QTextStream &saida_;
};

// The status code and its legend, as the desktop's list shows it.
QString legenda(const QString &codigo)
{
    return codigo + QLatin1Char(' ') + sagres::legendaStatus(codigo);
}

// Follows the run: answers its questions knowing their step, and prints each line of the
// status list once its file is done ("Arquivo | Status | Linhas | Tamanho" before the first).
class StatusNaSaida : public sagres::ObservadorExportacao {
public:
    StatusNaSaida(const sagres::ListaStatus &status, QTextStream &saida, PrompterLinhaComando &prompter)
        : status_(status), saida_(saida), prompter_(prompter)
    {
        // A line is added with "2" when its file starts and changes once the file is done.
        conexoes_ << QObject::connect(&status, &QAbstractItemModel::rowsInserted, [this] { imprimeProntas(); })
                  << QObject::connect(&status, &QAbstractItemModel::dataChanged, [this] { imprimeProntas(); })
                  << QObject::connect(&status, &QAbstractItemModel::modelReset, [this] { impressas_ = 0; });
    }
    ~StatusNaSaida() override
    {
        for (const QMetaObject::Connection &c : conexoes_)
            QObject::disconnect(c);
    }

    void etapa(int numero) override { prompter_.setEtapa(numero); }

    // After a failure: the line of the file that was being written, as the desktop keeps it.
    void imprimeTodas()
    {
        while (impressas_ < status_.quantidade())
            imprimeLinha(status_.linha(impressas_++));
    }

private:
    void imprimeProntas()
    {
        while (impressas_ < status_.quantidade() && status_.linha(impressas_).codigo != u"2")
            imprimeLinha(status_.linha(impressas_++));
    }

    void imprimeLinha(const sagres::ListaStatus::Linha &l)
    {
        imprime(l.nome + QStringLiteral(" | ") + legenda(l.codigo) + QStringLiteral(" | ") +
                (l.linhas ? QString::number(*l.linhas) : QStringLiteral("-")) + QStringLiteral(" | ") +
                (l.tamanho.isEmpty() ? QStringLiteral("-") : l.tamanho));
    }

    void imprime(const QString &linha)
    {
        if (!cabecalho_) {
            saida_ << "Arquivo | Status | Linhas | Tamanho\n";
            cabecalho_ = true;
        }
        saida_ << linha << '\n';
        saida_.flush(); // a signal ends the program without flushing
    }

    const sagres::ListaStatus &status_;
    QTextStream &saida_;
    PrompterLinhaComando &prompter_;
    QList<QMetaObject::Connection> conexoes_;
    int impressas_ = 0;
    bool cabecalho_ = false;
};

} // namespace

int executaExportacao(const OpcoesExportacao &opcoes, db::Connection &conexao, const config::Configuracao &configuracao,
                      PrompterLinhaComando &prompter, QTextStream &saida)
{
    prompter.setRespostas(opcoes.respostas);
    sagres::EscolhasExportacao e = escolhasDaLinhaComando(opcoes);
    if (!opcoes.unidade) {
        // As the window: the entity's court code, else the unit remembered from the last run.
        e.unidade = configuracao.tcepeParam().read(kSecaoParametros, QStringLiteral("UNIDADE"));
        if (const std::optional<int> n = sagres::numeroDigitado(opcoes.empresa)) {
            if (const std::optional<sagres::DadosEntidade> entidade = sagres::consultaEntidade(conexao, *n)) {
                if (entidade->codaudesp)
                    e.unidade = QString::number(*entidade->codaudesp);
                else
                    prompter.warning(QStringLiteral("Atenção"), sagres::mensagemUnidadeSemCodigo());
            }
        }
    }

    SemProgresso progresso;
    ImpressoraTexto impressora(saida);
    sagres::ListaStatus status;
    StatusNaSaida observador(status, saida, prompter);
    sagres::LogErros log(sagres::LogErros::caminhoPadrao(configuracao));
    sagres::Exportacao exportacao({conexao, configuracao, prompter, progresso, log, status, impressora, observador});
    sagres::ResultadoExportacao r;
    try {
        r = exportacao.executa(e);
    } catch (const PerguntaSemResposta &) {
        return Interrompido;
    } catch (...) {
        observador.imprimeTodas();
        throw;
    }
    switch (r.fim) {
    case sagres::FimExportacao::Sucesso: return Sucesso;
    case sagres::FimExportacao::ComErros: return ComErros;
    case sagres::FimExportacao::NadaExportado: return NadaExportado;
    case sagres::FimExportacao::Interrompida:
    case sagres::FimExportacao::Cancelada: break;
    }
    return Interrompido;
}

} // namespace tcepe::cli
