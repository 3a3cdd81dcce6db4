// Whole sample scripts against their reference listings under
// tests/data/highlighters: one row per run of characters of one colour key,
// "line:column length key".
#include <gtest/gtest.h>

#include "highlighters_support.h"
#include "language/MelHighlighter.h"
#include "language/Python3Highlighter.h"
#include "language/PythonHighlighter.h"
#include "support/ReferenceListing.h"

namespace {
template <typename H>
void ExpectListing(const char* sample, const char* listing)
{
    const auto doc = HighlightedText::Make<H>(ReadDataFile(QString::fromLatin1(sample)));
    EXPECT_TRUE(MatchesReferenceListing(Listing(*doc.Editor().document()),
                                        TestDataPath(QStringLiteral("highlighters/") + QLatin1String(listing))))
        << sample;
}
} // namespace

TEST(HighlighterListings, Mel) { ExpectListing<MelHighlighter>("sample.mel", "sample.mel.listing"); }

TEST(HighlighterListings, LegacyPython) { ExpectListing<PythonHighlighter>("sample.py", "sample.py.legacy.listing"); }

TEST(HighlighterListings, Python3) { ExpectListing<Python3Highlighter>("sample.py", "sample.py.listing"); }
