// Orchestrates the sample installation: plans both exercises (the previous year first, its
// unpaid commitments carried into the year), fixes the opening balances so no account ever
// runs dry, writes both databases, the PCASP database, the code lists and ORVA.INI in a
// temporary folder beside the destination, and moves them in when everything is whole.
#include "Instalacao.h"

#include "core/Session.h"
#include "core/db/Database.h"
#include "core/db/SqlScript.h"
#include "demo/CasosAnexosExtra.h"
#include "demo/CasosFunPrev.h"
#include "demo/Carga.h"
#include "demo/CasosLC101.h"
#include "demo/DiarioHost.h"
#include "demo/Escrita.h"
#include "demo/Falhas.h"
#include "demo/Listas.h"
#include "demo/Plano.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <stdexcept>

namespace tcepe::demo {

namespace {

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

const QLocale &ptBR()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

QString tamanho(const QString &arquivo)
{
    const double mb = double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
    return ptBR().toString(mb, 'f', 1) + QStringLiteral(" MB");
}

void gravarArquivo(const QString &caminho, const QByteArray &conteudo)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw InstalacaoError(QStringLiteral("Não foi possível gravar o arquivo: ") + caminho);
}

std::uint64_t semente(int ano, int escala)
{
    return 0x54434550452D5047ull ^ (std::uint64_t(ano) << 20) ^ std::uint64_t(escala);
}

// Openings of the first exercise: enough in every account for the lowest point of both years,
// plus a margin; the second exercise opens with what the first closes with.
void definirSaldosIniciais(const Cadastro &cad, Plano &anterior, const Plano &atual)
{
    const auto fa = fluxoContas(cad, anterior);
    const auto fb = fluxoContas(cad, atual);
    anterior.saldoInicialContas.assign(cad.contas.size(), 0);
    for (size_t i = 0; i < cad.contas.size(); ++i) {
        const Centavos precisa = std::max(-fa[i].minimo, -fb[i].minimo - fa[i].liquido);
        const Centavos margem = std::max<Centavos>(100000 * anterior.escala, fa[i].saidas / 30);
        anterior.saldoInicialContas[i] = (std::max<Centavos>(precisa, 0) + margem + 99) / 100 * 100;
    }
}

// Balance sheet of the first exercise's opening: accounts, fixed assets, the liabilities of
// the carried-over commitments and of the funded debts (equity balances it).
SaldosPatrimoniais aberturaInicial(const Cadastro &cad, const Plano &p)
{
    SaldosPatrimoniais s;
    for (size_t i = 0; i < cad.contas.size(); ++i)
        s[{cad.contas[i].empresa, cad.contas[i].balcoTce, dimensaoConta(cad.contas[i])}] += p.saldoInicialContas[i];
    Dimensao permanente, financeiro;
    permanente.isf = QStringLiteral("P");
    financeiro.isf = QStringLiteral("F");
    const Centavos moveis[] = {0, 180000000, 30000000, 5000000};
    const Centavos imoveis[] = {0, 900000000, 80000000, 20000000};
    for (int ug = 1; ug <= 3; ++ug) {
        s[{ug, QStringLiteral("123110100"), permanente}] += moveis[ug] * p.escala;
        s[{ug, QStringLiteral("123210100"), permanente}] += imoveis[ug] * p.escala;
    }
    const QDate fim(p.ano - 1, 12, 31);
    for (const Empenho &e : p.empenhos) {
        if (!e.restos)
            continue;
        const Situacao st = situacao(e, fim);
        s[{e.empresaAnt, QStringLiteral("213110100"), financeiro}] -= st.liquidado - st.pago;
    }
    for (const Divida &d : p.dividas)
        s[{d.empresa, d.contaContabil, permanente}] -= d.saldoAnterior;
    return s;
}

// The year's opening is the previous closing, with last year's result among the accumulated.
SaldosPatrimoniais aberturaSeguinte(const SaldosPatrimoniais &fechamento)
{
    SaldosPatrimoniais s;
    for (const auto &[chave, valor] : fechamento) {
        auto [ug, balco, dim] = chave;
        if (balco == QStringLiteral("237210100"))
            balco = QStringLiteral("237110100");
        s[{ug, balco, dim}] += valor;
    }
    return s;
}

// A new database from the stand-in scripts. Built without synchronous writes (each DDL
// statement commits; a new file starts with them off); `sincrona` turns them on for a
// database that no bulk load will follow.
QString criarBase(const QString &arquivo, const QStringList &scripts, bool sincrona)
{
    db::Connection::create(arquivo).close();
    db::Connection c = db::Connection::open(arquivo);
    for (const QString &script : scripts)
        db::runScriptFile(c, pastaEsquemas() + script);
    c.close();
    if (sincrona)
        Carga::escritaSincrona(arquivo, true);
    return arquivo;
}

void registrarContagem(const std::function<void(const QString &)> &registro, const std::map<QString, long> &linhas)
{
    long total = 0;
    for (const auto &[tabela, n] : linhas) {
        if (n == 0)
            continue;
        registro(QStringLiteral("    %1 %2").arg(tabela.leftJustified(22, QLatin1Char('.')), ptBR().toString(qlonglong(n)).rightJustified(10)));
        total += n;
    }
    registro(QStringLiteral("    %1 %2").arg(QStringLiteral("Total").leftJustified(22, QLatin1Char('.')), ptBR().toString(qlonglong(total)).rightJustified(10)));
}

// Moves what was built into the destination; the configuration file goes last, so a folder
// never looks like an installation before its databases are in place.
// The files a destination held before are set aside under `guarda` (same file system), so a
// server that then refuses the new databases leaves the destination as it was.
void mover(const QString &origem, const QString &destino, const QStringList &arquivos, const QStringList &pastas,
           const QString &guarda)
{
    for (const QString &p : pastas)
        if (!QDir().mkpath(destino + p))
            throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + destino + p);
    for (const QString &rel : arquivos) {
        const QString alvo = destino + rel;
        if (!QDir().mkpath(QFileInfo(alvo).path()) || !QDir().mkpath(QFileInfo(guarda + rel).path()))
            throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + QFileInfo(alvo).path());
        if (QFileInfo::exists(alvo) && !QFile::rename(alvo, guarda + rel))
            throw InstalacaoError(QStringLiteral("Não foi possível substituir o arquivo: ") + alvo);
        if (!QFile::rename(origem + rel, alvo))
            throw InstalacaoError(QStringLiteral("Não foi possível gravar o arquivo: ") + alvo);
    }
}

// Takes the files of `mover` out again and puts back what they replaced.
void desfazerMover(const QString &destino, const QStringList &arquivos, const QString &guarda)
{
    for (const QString &rel : arquivos) {
        QFile::remove(destino + rel);
        if (QFileInfo::exists(guarda + rel))
            QFile::rename(guarda + rel, destino + rel);
    }
}

// The server opens each database under the name ORVA.INI will give it; else the message says
// which one, what the server answered and what to look at.
void verificarNoServidor(const OpcoesInstalacao &op, const QStringList &bases)
{
    for (const QString &base : bases) {
        const QString nome = op.servidor + QLatin1Char(':') + base;
        try {
            db::Connection::open(nome, op.conexao).close();
        } catch (const db::DatabaseError &e) {
            throw InstalacaoError(QStringLiteral("O servidor Firebird %1 não abriu o banco de dados %2: %3.\n"
                                                 "Verifique se o servidor está no ar, o usuário e a senha do banco "
                                                 "(ISC_USER, ISC_PASSWORD) e se o servidor pode ler e gravar a pasta. "
                                                 "O ORVA.INI não foi gravado.")
                                      .arg(op.servidor, base, causaDaAbertura(e)));
        }
    }
}

} // namespace

QString pastaEsquemas()
{
    const QString env = QProcessEnvironment::systemEnvironment().value(QStringLiteral("TCEPE_DB_DIR"));
    return env.isEmpty() ? QStringLiteral(TCEPE_DB_DIR) : env;
}

QString mensagemAnoInvalido(const QString &ano)
{
    return QStringLiteral("Ano inválido: %1. Informe o exercício com quatro dígitos, por exemplo 2024.").arg(ano);
}

QString mensagemEscalaInvalida(const QString &escala)
{
    return QStringLiteral("Escala inválida: %1. Informe um número inteiro de 1 a %2.").arg(escala).arg(escalaMaxima);
}

QString mensagemServidorInvalido(const QString &servidor)
{
    return QStringLiteral("Servidor inválido: %1. Informe o nome ou o endereço do servidor Firebird, com a porta "
                          "se não for a padrão, por exemplo localhost ou 192.168.0.10/3050.")
        .arg(servidor);
}

void criarInstalacao(const OpcoesInstalacao &opcoes, const std::function<void(const QString &)> &registro)
{
    if (opcoes.pasta.trimmed().isEmpty())
        throw InstalacaoError(QStringLiteral("Informe a pasta da instalação."));
    // The previous exercise must have four digits too.
    if (opcoes.ano < 1001 || opcoes.ano > 9999)
        throw InstalacaoError(mensagemAnoInvalido(QString::number(opcoes.ano)));
    if (opcoes.escala < 1 || opcoes.escala > escalaMaxima)
        throw InstalacaoError(mensagemEscalaInvalida(QString::number(opcoes.escala)));
    // The server's name goes before ":" in every database name: a name, an address, a port.
    static const QRegularExpression nomeServidor(QStringLiteral("^[A-Za-z0-9._-]+(/[0-9]{1,5})?$"));
    const bool comServidor = !opcoes.servidor.isEmpty();
    if (comServidor && !nomeServidor.match(opcoes.servidor).hasMatch())
        throw InstalacaoError(mensagemServidorInvalido(opcoes.servidor));

    const QString pasta = QDir::cleanPath(QDir(opcoes.pasta).absolutePath());
    const QFileInfo info(pasta);
    if (QFileInfo::exists(comBarra(pasta) + QStringLiteral("ORVA.INI")) && !opcoes.substituir)
        throw InstalacaoError(QStringLiteral("A pasta já contém uma instalação (ORVA.INI): ") + pasta
                              + QStringLiteral(". Use --force para substituí-la."));
    const bool existia = info.exists();
    if (existia) {
        QTemporaryFile teste(comBarra(pasta) + QStringLiteral(".tcepe-teste-XXXXXX"));
        if (!info.isDir() || !teste.open())
            throw InstalacaoError(QStringLiteral("Não é possível gravar na pasta: ") + pasta);
    }
    const QString pai = info.absolutePath();
    if (!QDir().mkpath(pai))
        throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + pasta);
    QTemporaryDir obra(comBarra(pai) + QStringLiteral(".") + info.fileName() + QStringLiteral(".tmp-XXXXXX"));
    if (!obra.isValid())
        throw InstalacaoError(existia ? QStringLiteral("Não é possível gravar na pasta: ") + pasta
                                      : QStringLiteral("Não é possível criar o diretório: ") + pasta);
    const QString tmp = comBarra(obra.path());

    const int ano = opcoes.ano;
    const int escala = opcoes.escala;
    const std::uint64_t s = semente(ano, escala);
    const Cadastro cad = gerarCadastro(s, escala);
    Plano anterior = planejar(cad, s, ano - 1, escala, false, restosIniciais(cad, s, ano - 1, escala));
    Plano atual = planejar(cad, s, ano, escala, true, restosAPagar(anterior));
    definirSaldosIniciais(cad, anterior, atual);
    anterior.abertura = aberturaInicial(cad, anterior);

    QStringList arquivos;
    std::vector<std::pair<Plano *, std::map<QString, long>>> feitos;
    // Both exercises start from the same empty host database.
    const QString modelo = criarBase(tmp + QStringLiteral("HOST.FDB"), {QStringLiteral("/host/schema.sql")}, false);
    for (Plano *p : {&anterior, &atual}) {
        const QString rel = QStringLiteral("ARQ%1/ORVA%1.FDB").arg(p->ano);
        if (!QDir().mkpath(tmp + QStringLiteral("ARQ%1").arg(p->ano)) || !QFile::copy(modelo, tmp + rel))
            throw InstalacaoError(QStringLiteral("Não foi possível gravar o arquivo: ") + tmp + rel);
        const Fechamento f = escreverExercicio(tmp + rel, cad, *p);
        escreverDiarioHostDoArquivo(tmp + rel);
        arquivos << escreverCasosLC101(tmp, ano, p->ano, escala);
        escreverDiarioExtraOrcamentarioDoArquivo(tmp + rel);
        escreverDiarioFunPrevDoArquivo(tmp + rel, s);
        if (p == &anterior) {
            const auto fluxo = fluxoContas(cad, anterior);
            for (size_t i = 0; i < cad.contas.size(); ++i)
                if (f.saldoFinalContas[i] != anterior.saldoInicialContas[i] + fluxo[i].liquido)
                    throw std::logic_error("saldo bancário do exercício anterior diverge do planejado");
            atual.saldoInicialContas = f.saldoFinalContas;
            atual.abertura = aberturaSeguinte(f.saldos);
        }
        arquivos << rel;
        feitos.emplace_back(p, f.linhas);
    }
    QFile::remove(modelo);

    QStringList falhas;
    if (opcoes.falhas) {
        db::Connection c = db::Connection::open(tmp + QStringLiteral("ARQ%1/ORVA%1.FDB").arg(ano));
        falhas = aplicarFalhas(c, ano);
        c.close();
    }

    // Without a server the shared tables live in Caminho_Base_Dados itself; with one, in its
    // TABDEF folder.
    const QString tabdef = comServidor ? QStringLiteral("TABDEF/") : QString();
    if (!QDir().mkpath(tmp + tabdef))
        throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + tmp + tabdef);
    criarBase(tmp + tabdef + QStringLiteral("TCE_PCASP.FDB"),
              {QStringLiteral("/pcasp/schema.sql"), QStringLiteral("/pcasp/data.sql")}, true);
    arquivos << tabdef + QStringLiteral("TCE_PCASP.FDB");

    // The court's budget revenue codes: the natures (synthetic when another nature lies under
    // them) and the FUNDEB deductions.
    auto niveis = [](const QString &codre) {
        QStringList n;
        const QString mascara = QStringLiteral("0000.00.00.00");
        for (int corte : {1, 2, 3, 4, 7, 10})
            n << codre.left(corte) + mascara.mid(corte);
        return n;
    };
    std::vector<CodigoReceita> receitas;
    for (const NaturezaReceitaCat &n : naturezasReceita()) {
        bool sintetica = false;
        for (const NaturezaReceitaCat &m : naturezasReceita())
            sintetica = sintetica || (m.codre != n.codre && niveis(m.codre).contains(n.codre));
        receitas.push_back({QString(origemReceita(n.codre)).remove(QLatin1Char('.')), n.nome, sintetica});
    }
    for (const LinhaReceitaCat &l : linhasReceita())
        if (l.deducaoFundeb)
            receitas.push_back({QStringLiteral("9") + QString(origemReceita(l.codre)).remove(QLatin1Char('.')).mid(1),
                                QStringLiteral("DEDUÇÃO DA RECEITA PARA A FORMAÇÃO DO FUNDEB - ") + l.codre, false});
    const auto listas = gravarListas(tmp + tabdef, receitas);
    for (const auto &[nome, n] : listas)
        arquivos << tabdef + nome;

    // The host writes ORVA.INI with CR LF lines; its folders are the destination's own, or
    // the same folder as the server sees it.
    QString caminhoBases = comBarra(pasta);
    QString soServidor = QStringLiteral("LINUX");
    if (comServidor && !opcoes.caminhoServidor.isEmpty()) {
        const bool windows = opcoes.caminhoServidor.contains(QLatin1Char('\\'));
        soServidor = windows ? QStringLiteral("WINDOWS") : QStringLiteral("LINUX");
        const QChar sep = windows ? QLatin1Char('\\') : QLatin1Char('/');
        caminhoBases = opcoes.caminhoServidor.endsWith(sep) ? opcoes.caminhoServidor : opcoes.caminhoServidor + sep;
    }
    const QString linhas = QStringLiteral("[ORVA]\r\nano=%1\r\nDLL=\r\nTERMINAL_SERVICES=N\r\nServidor=%4\r\n"
                                          "SO_Servidor=%5\r\nCaminho_Base_Dados=%3\r\nDiretorio_Servidor=%2\r\n"
                                          "\r\n[VUZUD_2014]\r\nBLOCO_NOTAS=\r\n")
                               .arg(QString::number(ano), comBarra(pasta), caminhoBases, opcoes.servidor, soServidor);

    const QString guarda = tmp + QStringLiteral(".anteriores/");
    const bool tinhaModelos = QFileInfo::exists(comBarra(pasta) + QStringLiteral("RTM"));
    if (existia) {
        mover(tmp, comBarra(pasta), arquivos, {QStringLiteral("RTM")}, guarda);
    } else {
        if (!QDir().mkpath(tmp + QStringLiteral("RTM")) || !QDir().rename(obra.path(), pasta))
            throw InstalacaoError(QStringLiteral("Não é possível criar o diretório: ") + pasta);
        obra.setAutoRemove(false);
        // The temporary folder was private to its owner; the installation is an ordinary folder.
        QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                         | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                         | QFileDevice::ExeOther);
    }

    // ORVA.INI last, once the databases are in place (and open through the server).
    const QString destino = comBarra(pasta);
    if (comServidor) {
        const QString sep = soServidor == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
        QStringList bases;
        for (const auto &[p, linhasTabela] : feitos)
            bases << caminhoBases + QStringLiteral("ARQ%1").arg(p->ano) + sep + QStringLiteral("ORVA%1.FDB").arg(p->ano);
        bases << caminhoBases + QStringLiteral("TABDEF") + sep + QStringLiteral("TCE_PCASP.FDB");
        try {
            verificarNoServidor(opcoes, bases);
        } catch (const InstalacaoError &) {
            // Not an installation: nothing of it stays (a folder made here goes; one that was
            // there gets its earlier files back).
            if (existia) {
                desfazerMover(destino, arquivos, guarda);
                if (!tinhaModelos)
                    QDir().rmdir(destino + QStringLiteral("RTM"));
            } else {
                QDir(pasta).removeRecursively();
            }
            throw;
        }
    }
    QStringEncoder cp1252("windows-1252");
    gravarArquivo(destino + QStringLiteral("ORVA.INI"), cp1252(linhas));

    for (const auto &[p, linhasTabela] : feitos) {
        const QString base = destino + QStringLiteral("ARQ%1/ORVA%1.FDB").arg(p->ano);
        registro(QStringLiteral("Exercício %1%2: %3 (%4)")
                     .arg(p->ano)
                     .arg(p->principal ? QString() : QStringLiteral(" (anterior)"), base, tamanho(base)));
        registrarContagem(registro, linhasTabela);
    }
    const QString pcasp = destino + tabdef + QStringLiteral("TCE_PCASP.FDB");
    registro(QStringLiteral("Tabelas compartilhadas: %1 (%2)").arg(pcasp, tamanho(pcasp)));
    for (const auto &[nome, n] : listas)
        registro(QStringLiteral("    %1 %2 códigos").arg(nome.leftJustified(32, QLatin1Char('.')),
                                                        ptBR().toString(n).rightJustified(6)));
    registro(QStringLiteral("Modelos de relatório: ") + destino + QStringLiteral("RTM"));
    registro(QStringLiteral("Configuração: ") + destino + QStringLiteral("ORVA.INI"));
    if (comServidor)
        registro(QStringLiteral("Servidor Firebird: %1 (bases em %2)").arg(opcoes.servidor, caminhoBases));
    if (!falhas.isEmpty()) {
        registro(QStringLiteral("Problemas incluídos de propósito (--faults):"));
        for (const QString &f : falhas)
            registro(QStringLiteral("  - ") + f);
    }
}

} // namespace tcepe::demo
