"""Random edits told of their unchanged start, and handed over from it:
what a text compared whole reuses and answers."""
import random
import unittest

from tolvane_editor_parser import TolvaneEditorParser
# Its test classes stay out of this module's names, so they run once.
import test_parser_handed_text as handed


class HandedRandomEditsTest(handed.HandedTextCase):
    """Edits anywhere in a long text, each followed by a request."""

    def test_random_edits_anywhere_reuse_what_the_whole_comparison_reuses(self):
        self.random_edits_anywhere(tail=False)

    def test_random_edits_anywhere_handed_over_from_their_unchanged_start_offer_the_same_names(self):
        self.random_edits_anywhere(tail=True)
        self.assertGreater(self.from_tail, 25)

    def random_edits_anywhere(self, tail):
        self.check_kept_ends()
        rng = random.Random(1112)
        lines = self.TEXT.split("\n")
        self.ahead(1, self.TEXT)
        last, at, mended = None, len(lines) - 1, None
        for serial in range(1, 121):
            if mended is not None:
                lines, mended = mended, None
            kept = list(lines)
            # Keys in one place, then a line elsewhere, the ends included.
            if serial % 5 == 1:
                at = rng.choice([0, len(lines) - 1, rng.randrange(len(lines))])
                lines.insert(at, rng.choice(self.LINES))
            elif rng.random() < 0.2:
                del lines[at:at + rng.randint(1, 3)]
            else:
                lines[at] += rng.choice(self.KEYS)
            at = min(at, len(lines) - 1)
            text = self.request(lines, at)
            obj = rng.choice(self.OBJECTS)
            # The editor's count may stop short of where the texts differ.
            unchanged = rng.choice([self.alike(text, last), rng.randint(0, self.alike(text, last))])
            with self.subTest(serial=serial, line=at, obj=obj):
                names = self.complete(text, obj, serial, serial - 1 if last is not None else None, unchanged,
                                      keywords=True, tail=tail)
                self.assertEqual(names, TolvaneEditorParser().parse_source(text, obj, True, False))
            # An error (or what only a whole parse reads) goes with the
            # next key or the one after.
            if not self.parses(text) or "\r" in text or "\0" in text:
                if rng.random() < 0.7:
                    lines = kept
                else:
                    mended = kept
            last = text
        self.assertGreater(self.hinted, 30)


if __name__ == "__main__":
    unittest.main()
