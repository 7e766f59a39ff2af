// Numbers are shown with "." whatever decimal point the C library's locale uses.
#include "GraphsTestSupport.h"

#include "experiments/SphericalNeuronScreen.h"
#include "graphs/ResponsePanel.h"
#include "graphs/ResultsPanel.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// While it lives, LC_NUMERIC is a locale with a decimal comma: on Windows the system's German one;
// elsewhere one built for the test with localedef (from the definitions of Debian's locales
// package) so that it does not depend on which locales the machine has generated. problem() says
// why it could not be made, empty when it is in use.
class CommaLocale {
public:
    CommaLocale()
    {
#ifdef _WIN32
        if (!Use("de-DE") && !Use("German_Germany.1252"))
            m_problem = QStringLiteral("the system has no German locale");
#else
        Build();
#endif
    }
    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, "C");
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    const QString& problem() const
    {
        return m_problem;
    }

private:
    void Build()
    {
        if (!m_dir.isValid()) {
            m_problem = QStringLiteral("no temporary folder");
            return;
        }
        QFile source(m_dir.filePath(QStringLiteral("comma.src")));
        if (!source.open(QIODevice::WriteOnly)) {
            m_problem = source.errorString();
            return;
        }
        source.write("LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
                     "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
        source.close();
        // It warns about every category left undefined, so its exit status is not a verdict.
        QProcess localedef;
        localedef.setProcessChannelMode(QProcess::MergedChannels);
        localedef.start(QStringLiteral("localedef"),
            { QStringLiteral("-i"), source.fileName(), QStringLiteral("-f"), QStringLiteral("ANSI_X3.4-1968"),
                m_dir.filePath(QStringLiteral("xx_COMMA")) });
        localedef.waitForFinished();
        const QByteArray oldPath = qgetenv("LOCPATH");
        qputenv("LOCPATH", QDir::toNativeSeparators(m_dir.path()).toLocal8Bit());
        if (!Use("xx_COMMA")) {
            m_problem = QStringLiteral("localedef made no usable locale (the locales package gives it the "
                                       "definitions; tools/install-deps.sh installs it): ")
                + QString::fromLocal8Bit(localedef.readAll()).trimmed();
        }
        if (oldPath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", oldPath);
    }

    bool Use(const char* name)
    {
        if (!std::setlocale(LC_NUMERIC, name))
            return false;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%.2f", 58.47);
        if (QByteArray(buffer) == "58,47")
            return true;
        std::setlocale(LC_NUMERIC, "C");
        return false;
    }

    QTemporaryDir m_dir;
    QString m_problem;
};

class LocaleTest : public GraphsTest { };

TEST_F(LocaleTest, ValuesUseADecimalPointUnderACommaLocale)
{
    m_doc.m_sphere.vSteady = 58.4712;
    m_doc.m_sphere.current = 20;
    CSphericalNeuronScreen screen(m_view.get());
    screen.m_cursorTime = 2.18;
    screen.m_cursorV = 41.05;
    CResponsePanel panel(m_view.get(), &screen);
    auto draw = [&] {
        CClientDC dc(m_view.get());
        panel.DrawIn(dc, CRect { 10, 20, 309, 219 });
        return m_view->surface().copy();
    };
    const QImage inTheCLocale = draw();

    const CommaLocale comma;
    ASSERT_EQ(comma.problem().toStdString(), "");
    EXPECT_EQ(FormatValue("%1.2lf", 58.4712), QStringLiteral("58.47"));
    EXPECT_EQ(FormatValue("%1.4f", -1.5), QStringLiteral("-1.5000"));
    EXPECT_EQ(FormatValue("%1.0f", 100.0), QStringLiteral("100"));
    // The whole table reads the same as in the C locale.
    EXPECT_EQ(CountDifferences(draw(), inTheCLocale), 0);
}

} // namespace
