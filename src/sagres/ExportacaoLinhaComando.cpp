// tcepe-cli export: options, the printing Prompter, the lists as text and the status list.
#include "sagres/ExportacaoLinhaComando.h"

#include "sagres/ExportacaoArquivos.h"
#include "sagres/Layout.h"

#include <QHash>

namespace tcepe::sagres {

namespace {

const QString kSecaoParametros = QStringLiteral("VUZUD_2014");


// Prints each list as text on the output stream, flushing so each list appears as soon as the run
// produces it.
class ImpressoraTexto : public ImpressoraListas {
public:
    explicit ImpressoraTexto(QTextStream &saida) : saida_(saida) {}
    void imprime(const ListaVerificacao &lista) override
    {
        saida_ << textoLista(lista) << '\n';
        saida_.flush();
    }

private:
    QTextStream &saida_;
};

// The legend of the status list for a status code.
QString legenda(const QString &codigo)
{
    // A code outside 0 to 3 gets an empty legend, so its line shows the code followed by a blank.
    static const QHash<QString, QString> legendas{{QStringLiteral("0"), QStringLiteral("Dados incorretos no arquivo")},
                                                  {QStringLiteral("1"), QStringLiteral("Gerado com Sucesso")},
                                                  {QStringLiteral("2"), QStringLiteral("Sendo Preenchido")},
                                                  {QStringLiteral("3"), QStringLiteral("Nenhuma Informação Encontrada")}};
    return codigo + QLatin1Char(' ') + legendas.value(codigo);
}

// Expects text already in lower case, which the --answer parser supplies; anything else gives
// nullopt, and the option is then refused.
std::optional<bool> simOuNao(const QString &texto)
{
    if (texto == u"yes" || texto == u"sim")
        return true;
    if (texto == u"no" || texto == u"nao" || texto == u"não")
        return false;
    return std::nullopt;
}

void imprimeStatus(const ResultadoExportacao &r, const ListaStatus &status, QTextStream &saida)
{
    // Nothing is printed when the run never built its state, or when it has neither a status line
    // nor a skipped file.
    if (!r.estado || (status.quantidade() == 0 && r.semEscritor.isEmpty()))
        return;
    saida << "Arquivo | Status | Linhas | Tamanho\n";
    int linha = 0;
    // Walks the reference's file sequence so skipped files appear in their place; status lines are
    // taken in order, one per file that has a writer, so the k-th status line belongs to the k-th
    // such file.
    for (const int numero : sequenciaDeArquivos(r.estado->referencia())) {
        if (r.semEscritor.contains(numero)) {
            // Uses the layout's file name when one exists, else the bare file number.
            const FileLayout *layout = layoutByNumber(numero);
            saida << r.estado->PREFIXO << (layout ? layout->fileName : QString::number(numero))
                  << " | não gerado: arquivo ainda sem gerador nesta versão | - | -\n";
            continue;
        }
        if (linha >= status.quantidade())
            break; // not reached: the run was cancelled before it
        const ListaStatus::Linha &l = status.linha(linha++);
        saida << l.nome << " | " << legenda(l.codigo) << " | " << (l.linhas ? QString::number(*l.linhas) : QStringLiteral("-"))
              << " | " << (l.tamanho.isEmpty() ? QStringLiteral("-") : l.tamanho) << '\n';
    }
    saida.flush();
}

} // namespace

QString usoExportacao()
{
    return QStringLiteral("export --home DIR --month MM --entity N --folder PATH [--unit U] [--initial | --no-initial] "
                          "[--elenco | --no-elenco] [--only-entity] [--yes | --no] [--answer N=yes|no ...]");
}

std::variant<OpcoesExportacao, QString> leOpcoesExportacao(const QStringList &args)
{
    OpcoesExportacao o;
    const QString uso = QStringLiteral("Uso: tcepe-cli ") + usoExportacao();
    bool temMes = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the next argument by advancing i, so the loop never reads a value as an option; at
        // the end of the list it gives nullopt.
        const auto valor = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        };
        if (a == u"--month" || a == u"--entity" || a == u"--folder" || a == u"--unit" || a == u"--answer") {
            const std::optional<QString> v = valor();
            if (!v)
                return a + QStringLiteral(" exige um valor.\n") + uso;
            if (a == u"--month") {
                // Exactly two characters are required, so "1" is refused while "01" gives 1 and
                // "13" the annual reference.
                const std::optional<int> mes = v->size() == 2 ? numeroDigitado(*v) : std::nullopt;
                if (!mes || *mes < 1 || *mes > 13)
                    return QStringLiteral("Mês de referência inválido: %1 (use 01 a 13).").arg(*v);
                o.referencia = *mes;
                temMes = true;
            } else if (a == u"--entity") {
                o.empresa = *v;
            } else if (a == u"--folder") {
                o.pasta = *v;
            } else if (a == u"--unit") {
                o.unidade = *v;
            } else {
                // igual > 0 needs at least one character before '=', so "=yes" is refused; "7=Sim"
                // is lowered and gives step 7 answered true.
                const qsizetype igual = v->indexOf(u'=');
                const std::optional<int> etapa = igual > 0 ? numeroDigitado(v->left(igual)) : std::nullopt;
                const std::optional<bool> resposta = igual > 0 ? simOuNao(v->mid(igual + 1).toLower()) : std::nullopt;
                if (!etapa || !resposta)
                    return QStringLiteral("Resposta inválida: %1 (use --answer N=yes ou N=no).").arg(*v);
                // A repeated step keeps the last answer given.
                o.respostas[*etapa] = *resposta;
            }
        } else if (a == u"--initial" || a == u"--no-initial") {
            o.inicial = a == u"--initial";
        } else if (a == u"--elenco" || a == u"--no-elenco") {
            o.elenco = a == u"--elenco";
        } else if (a == u"--only-entity") {
            o.somenteEntidade = true;
        } else if (a == u"--yes" || a == u"--no") {
            // When both --yes and --no appear, the later one wins.
            o.resposta = a == u"--yes";
        } else {
            return QStringLiteral("Opção desconhecida: ") + a + QLatin1Char('\n') + uso;
        }
    }
    // Checked after the loop, so the options may come in any order.
    if (!temMes || o.empresa.isEmpty() || o.pasta.isEmpty())
        return QStringLiteral("--month, --entity e --folder são obrigatórios.\n") + uso;
    return o;
}

QString PrompterLinhaComando::linha(const QString &title, const QString &text)
{
    QString t = text;
    // CRLF goes first, then a lone CR, so a Windows line break becomes one line feed rather than
    // two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QLatin1Char('[') + title + QStringLiteral("] ") + t;
}

void PrompterLinhaComando::message(const QString &title, const QString &text, Icon)
{
    erros_ << linha(title, text) << '\n';
    erros_.flush();
}

std::optional<bool> PrompterLinhaComando::resposta() const
{
    // An answer for the current step wins over --yes/--no; with neither, nullopt.
    const auto r = respostas_.find(etapa_);
    return r != respostas_.end() ? std::optional<bool>(r->second) : padrao_;
}

bool PrompterLinhaComando::question(const QString &title, const QString &text)
{
    erros_ << linha(title, text) << '\n';
    const std::optional<bool> r = resposta();
    if (!r) {
        erros_ << QStringLiteral("Pergunta da etapa %1 sem resposta: use --yes, --no ou --answer %1=yes|no.").arg(etapa_)
               << '\n';
        erros_.flush();
        // The throw leaves the run; executaExportacaoLinhaComando catches it and returns
        // SaidaInterrompida without printing the status list.
        throw PerguntaSemResposta{etapa_};
    }
    erros_ << (*r ? "> Sim" : "> Não") << '\n';
    erros_.flush();
    return *r;
}

int PrompterLinhaComando::choice(const QString &title, const QString &text, const QStringList &buttons, Icon)
{
    erros_ << linha(title, text) << '\n';
    const std::optional<bool> r = resposta();
    // Fewer than two buttons can't carry both yes and no, so this is treated like an unanswered
    // question.
    if (!r || buttons.size() < 2) {
        erros_ << QStringLiteral("Pergunta da etapa %1 sem resposta: use --yes, --no ou --answer %1=yes|no.").arg(etapa_)
               << '\n';
        erros_.flush();
        throw PerguntaSemResposta{etapa_};
    }
    // Yes picks the second button (index 1) and no the first; the printed label drops its '&'
    // accelerator marks.
    const int escolha = *r ? 1 : 0;
    erros_ << "> " << QString(buttons[escolha]).remove(QLatin1Char('&')) << '\n';
    erros_.flush();
    return escolha;
}

int executaExportacaoLinhaComando(const OpcoesExportacao &opcoes, db::Connection &conexao,
                                  const config::Configuracao &configuracao, QTextStream &saida, QTextStream &erros)
{
    PrompterLinhaComando prompter(erros, opcoes.resposta, opcoes.respostas);

    EscolhasExportacao e;
    e.referencia = opcoes.referencia;
    e.empresa = opcoes.empresa;
    e.pasta = opcoes.pasta;
    // The month box sets the options; the flags change them as the check boxes would.
    e.chINICIAL = opcoes.inicial.value_or(opcoes.referencia != 1);
    e.chElenco = opcoes.elenco.value_or(opcoes.referencia == 1);
    e.rzChEmpresa = opcoes.somenteEntidade;
    if (opcoes.unidade) {
        e.unidade = *opcoes.unidade;
    } else {
        // As the window: the entity's court code, else the unit remembered from the last run.
        e.unidade = configuracao.tcepeParam().read(kSecaoParametros, QStringLiteral("UNIDADE"));
        if (const std::optional<int> n = numeroDigitado(opcoes.empresa)) {
            if (const std::optional<DadosEntidade> entidade = consultaEntidade(conexao, *n)) {
                if (entidade->codaudesp)
                    e.unidade = QString::number(*entidade->codaudesp);
                else
                    prompter.warning(QStringLiteral("Atenção"), mensagemUnidadeSemCodigo());
            }
        }
    }

    SemProgresso progresso;
    ImpressoraTexto impressora(saida);
    ListaStatus status;
    LogErros log(LogErros::caminhoPadrao(configuracao));
    // The prompter appears twice because it is both the Prompter and the ObservadorExportacao
    // whose etapa() sets the step that selects per-step answers.
    Exportacao exportacao({conexao, configuracao, prompter, progresso, log, status, impressora, prompter});
    ResultadoExportacao r;
    try {
        r = exportacao.executa(e);
    } catch (const PerguntaSemResposta &) {
        return SaidaInterrompida;
    }
    imprimeStatus(r, status, saida);
    // Interrupted and cancelled runs both fall through to SaidaInterrompida.
    switch (r.fim) {
    case FimExportacao::Sucesso: return SaidaSucesso;
    case FimExportacao::ComErros: return SaidaComErros;
    case FimExportacao::NadaExportado: return SaidaNadaExportado;
    case FimExportacao::Interrompida:
    case FimExportacao::Cancelada: break;
    }
    return SaidaInterrompida;
}

} // namespace tcepe::sagres
