// One test per input of a fuzz target's seed corpus: the input goes through
// the target's own entry point, whose checks abort on a broken invariant, and
// the sanitizers (in the sanitized run) report any memory or undefined-
// behaviour fault it reaches.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {
QStringList CorpusFiles() { return QDir(QStringLiteral(TE2_FUZZ_CORPUS_DIR)).entryList(QDir::Files, QDir::Name); }

class FuzzSeeds : public ::testing::TestWithParam<QString> {
protected:
    static void SetUpTestSuite()
    {
        if (LLVMFuzzerInitialize) {
            int argc = 0;
            char** argv = nullptr;
            LLVMFuzzerInitialize(&argc, &argv);
        }
    }
};

TEST_P(FuzzSeeds, Replays)
{
    QFile file(QDir(QStringLiteral(TE2_FUZZ_CORPUS_DIR)).filePath(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())),
        0);
}

// Test names allow letters, digits and underscores only.
std::string TestName(const ::testing::TestParamInfo<QString>& info)
{
    std::string name = info.param.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// An empty corpus leaves the suite uninstantiated, which gtest reports as a failure.
INSTANTIATE_TEST_SUITE_P(TE2_FUZZ_TARGET, FuzzSeeds, ::testing::ValuesIn(CorpusFiles()), TestName);
} // namespace
