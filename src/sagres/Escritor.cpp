// The common writer pattern: one file from a writer's query, checks and fields.
#include "sagres/Escritor.h"

#include "core/ArquivoSeguro.h"
#include "core/Erros.h"
#include "sagres/Exportacao.h"
#include "sagres/FuncoesTCE.h"

#include <QDir>

#include <stdexcept>

namespace tcepe::sagres {

QString prefixoDosArquivos(const QString &unidade, int referencia, const QString &ano)
{
    // References outside 1 to 13 throw before any text is built. For unit "123" and reference 3
    // the result is PreencheZeros("123", 6), then "03", then the year.
    if (referencia < 1 || referencia > 13)
        throw std::invalid_argument("prefixoDosArquivos: reference outside 1 to 13");
    return PreencheZeros(unidade, 6) + QStringLiteral("%1").arg(referencia, 2, 10, QLatin1Char('0')) + ano;
}

const FileLayout &layoutDoArquivo(int numero)
{
    // An unknown number throws ErroLayout rather than returning null, so callers always get a
    // reference.
    if (const FileLayout *l = layoutByNumber(numero))
        return *l;
    throw ErroLayout(QStringLiteral("Nenhum layout de arquivo com o número %1").arg(numero));
}

void Validacao::ESCREVE_ERRO(const QString &tipo, const QString &solucao, const QString &erro, const QString &id)
{
    // This overload uses the validation's own sequence, seq_.
    ESCREVE_ERRO(seq_, tipo, solucao, erro, id);
}

void Validacao::ESCREVE_ERRO(int seq, const QString &tipo, const QString &solucao, const QString &erro,
                             const QString &id)
{
    log_.ESCREVE_ERRO(seq, tipo, solucao, erro, id);
    // Every error sets comErros_, and gravaLinhas then turns the file's status into "0".
    comErros_ = true;
}

db::Rows Escritor::linhas(ContextoEscrita &contexto)
{
    const Consulta c = consulta();
    return contexto.leitura.query(c.sql, c.parametros);
}

// By default every row is accepted and written.
bool Escritor::valida(const db::Row &, ContextoEscrita &, Validacao &)
{
    return true;
}

void Escritor::termina(ContextoEscrita &, Validacao &) {}

// The change runs in its own transaction with the lock wait esperaBloqueio. It stays pending,
// uncommitted, until confirmaGravacoes. Only a lock conflict becomes ErroRegistroEmUso; any other
// database error passes through unchanged.
void ContextoEscrita::gravaNoBanco(const QString &oQue, const Alteracao &alteracao)
{
    if (!conexao)
        throw std::logic_error("ContextoEscrita::gravaNoBanco without the run's connection");
    try {
        db::TransactionOptions opcoes;
        opcoes.lockTimeout = esperaBloqueio;
        auto escrita = std::make_unique<db::Transaction>(*conexao, opcoes);
        alteracao(*escrita);
        gravacoesPendentes.push_back({oQue, std::move(escrita)});
    } catch (const db::DatabaseError &erro) {
        if (!db::isLockConflict(erro))
            throw;
        throw ErroRegistroEmUso(
            QStringLiteral("Registro em uso por outro usuário: %1 está sendo alterado em outro programa ou estação, e a "
                           "espera passou de %2 segundos.\rNada foi gravado.\rTente novamente quando o outro usuário "
                           "concluir.")
                .arg(oQue)
                .arg(esperaBloqueio));
    }
}

void ContextoEscrita::confirmaGravacoes()
{
    // Commits run in the order the changes were made. The first failure throws, naming what was
    // being written, and the list is not cleared.
    for (GravacaoPendente &g : gravacoesPendentes) {
        try {
            g.transacao->commit();
        } catch (...) {
            throw ErroComContexto(QStringLiteral("ao gravar ") + g.oQue, std::current_exception());
        }
    }
    gravacoesPendentes.clear();
}

QString caminhoDeTrabalho(const ContextoEscrita &contexto, const EstadoExecucao &estado, const FileLayout &layout)
{
    return QDir(contexto.pastaTrabalho).filePath(estado.PREFIXO + layout.fileName);
}

namespace {

QString gravaLinhas(ContextoEscrita &contexto, Escritor &escritor, const QString &caminho)
{
    const FileLayout &layout = escritor.layout();
    ArquivoSeguro arquivo(caminho);
    contexto.progresso.setLabel(layout.title);
    // The status is "1" when rows exist and no validation error occurred. An ignored writer gets
    // "3" without its query running. A writer with no rows gets statusSemLinhas(). Any error,
    // including one raised in termina, gives "0".
    QString status = QStringLiteral("1");
    const db::Rows linhas = escritor.ignorado() ? db::Rows() : escritor.linhas(contexto);
    if (linhas.empty()) {
        status = escritor.ignorado() ? QStringLiteral("3") : escritor.statusSemLinhas();
    } else {
        contexto.ARQUIVOEXPORTAR = true;
        const int total = int(linhas.size());
        contexto.progresso.setStep(0, total);
        Validacao validacao(contexto.log, escritor.seq());
        for (int i = 0; i < total; ++i) {
            const db::Row &linha = linhas[size_t(i)];
            // A rejected row is left out of the file, but progress still advances.
            if (escritor.valida(linha, contexto, validacao))
                arquivo.escreve(linhaDosCalculados(layout, escritor.campos(linha)));
            contexto.progresso.setStep(i + 1, total);
        }
        // termina runs after all rows and before comErros() is read, so its errors change the
        // status too.
        escritor.termina(contexto, validacao);
        if (validacao.comErros())
            status = QStringLiteral("0");
    }
    // The file is confirmed even with no rows, which leaves a 0-byte file.
    arquivo.confirma();
    return status;
}

} // namespace

QString escreveArquivo(const EstadoExecucao &estado, ContextoEscrita &contexto, Escritor &escritor)
{
    const FileLayout &layout = escritor.layout();
    const QString nomeStatus = estado.PREFIXO + layout.fileName;
    // Status "2" is recorded before any work, and it stays so when the file fails.
    contexto.status.ESCREVE_ESTATUS(nomeStatus, QStringLiteral("2"));

    QString status;
    try {
        verificaLayout(layout);
        status = gravaLinhas(contexto, escritor, caminhoDeTrabalho(contexto, estado, layout));
        contexto.progresso.setOverall(++contexto.arquivosGerados, contexto.totalArquivos);
        contexto.status.ESCREVE_ESTATUS(nomeStatus, status);
    } catch (const Cancelled &) {
        // A cancellation passes through unwrapped.
        throw;
    } catch (...) {
        // The user reads which file failed before what failed.
        throw ErroComContexto(QStringLiteral("ao gerar ") + layout.fileName, std::current_exception());
    }

    // A cancel request is checked only after this file and its status are written.
    if (contexto.progresso.cancelRequested())
        throw Cancelled{};
    return status;
}

} // namespace tcepe::sagres
