// The common writer pattern: one file from a writer's query, checks and fields.
#include "sagres/Escritor.h"

#include "sagres/FuncoesTCE.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace tcepe::sagres {

QString prefixoDosArquivos(const QString &unidade, int referencia, const QString &ano)
{
    if (referencia < 1 || referencia > 13)
        throw std::invalid_argument("prefixoDosArquivos: reference outside 1 to 13");
    return PreencheZeros(unidade, 6) + QStringLiteral("%1").arg(referencia, 2, 10, QLatin1Char('0')) + ano;
}

const FileLayout &layoutDoArquivo(int numero)
{
    if (const FileLayout *l = layoutByNumber(numero))
        return *l;
    throw ErroLayout(QStringLiteral("Nenhum layout de arquivo com o número %1").arg(numero));
}

void Validacao::ESCREVE_ERRO(const QString &tipo, const QString &solucao, const QString &erro, const QString &id)
{
    log_.ESCREVE_ERRO(seq_, tipo, solucao, erro, id);
    comErros_ = true;
}

db::Rows Escritor::linhas(EstadoExportacao &estado) const
{
    const Consulta c = consulta(estado);
    return estado.conexao.query(c.sql, c.parametros);
}

bool Escritor::valida(const db::Row &, const EstadoExportacao &, Validacao &) const
{
    return true;
}

QString escreveArquivo(EstadoExportacao &estado, const Escritor &escritor)
{
    const FileLayout &layout = escritor.layout();
    verificaLayout(layout);
    const QString nomeStatus = estado.PREFIXO + layout.fileName;
    const QString caminho = estado.CaminhoTXT() + layout.fileName;

    estado.status.ESCREVE_ESTATUS(nomeStatus, QStringLiteral("2"));
    QString status = QStringLiteral("1");

    // The last run's file goes first: after a failure no file of this name is left to be sent.
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw ErroArquivo(QStringLiteral("Não foi possível apagar o arquivo: ") + caminho);
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo: ") + caminho);

    estado.progresso.setLabel(layout.title);
    const db::Rows linhas = escritor.ignorado(estado) ? db::Rows() : escritor.linhas(estado);
    if (linhas.empty()) {
        status = QStringLiteral("3");
    } else {
        estado.ARQUIVOEXPORTAR = true;
        const int total = int(linhas.size());
        estado.progresso.setStep(0, total);
        Validacao validacao(estado.log, escritor.seq());
        for (int i = 0; i < total; ++i) {
            const db::Row &linha = linhas[size_t(i)];
            if (escritor.valida(linha, estado, validacao)) {
                const QByteArray bytes = linhaDoArquivo(layout, escritor.campos(linha, estado));
                if (arquivo.write(bytes) != bytes.size())
                    throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);
            }
            estado.progresso.setStep(i + 1, total);
        }
        if (validacao.comErros())
            status = QStringLiteral("0");
    }
    if (!arquivo.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);

    estado.progresso.setOverall(++estado.arquivosGerados, estado.totalArquivos);
    estado.status.ESCREVE_ESTATUS(nomeStatus, status);
    if (estado.progresso.cancelRequested())
        throw Cancelled{};
    return status;
}

} // namespace tcepe::sagres
