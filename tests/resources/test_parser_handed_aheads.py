"""Random edits and parse aheads, the requests told of their unchanged
start and handed over from it: what a text compared whole reuses and
answers."""
import itertools
import random
import unittest
from unittest import mock

from tolvane_editor_parser import TolvaneEditorParser
# Its test classes stay out of this module's names, so they run once.
import test_parser_handed_text as handed


class HandedParseAheadEditsTest(handed.HandedTextCase):
    """Edits with the whole text parsed ahead now and then, and requests
    while it runs."""

    def test_random_edits_and_parse_aheads_reuse_what_the_whole_comparison_reuses(self):
        self.random_edits_and_parse_aheads(tail=False)

    def test_random_edits_and_parse_aheads_handed_over_from_their_unchanged_start_answer_as_handed_over_whole(self):
        # Document 2 goes through the same as document 1, its requests handed
        # over from their unchanged start on: each answers the same, a wait
        # included.
        self.random_edits_and_parse_aheads(tail=True)
        self.assertGreater(self.from_tail, 5)

    def random_edits_and_parse_aheads(self, tail):
        # Now and then the whole text is parsed ahead under a number, with
        # edits and requests while it runs; every request names the text
        # before it. The visit's steps end where the calls to its clock say,
        # the same in both documents and on a slower machine.
        ticks = itertools.count()
        clock = mock.patch.object(TolvaneEditorParser, "_clock", staticmethod(lambda: next(ticks) * 0.0001))
        clock.start()
        self.addCleanup(clock.stop)
        self.check_kept_ends()
        documents = (1, 2) if tail else (1,)
        rng = random.Random(1116)
        lines = self.TEXT.split("\n")
        last, serial, at, told_after_ahead = None, 0, len(lines) - 1, 0
        for round_ in range(48):
            if round_ % 6 == 0:
                serial += 1
                last = "\n".join(lines)
                steps = rng.choice([0, 3, 40, None])
                for document in documents:
                    self.ahead_in_parts(document, last, serial, steps=steps)
            kept = list(lines)
            if rng.random() < 0.3:
                at = rng.choice([0, len(lines) - 1, rng.randrange(len(lines))])
                lines.insert(at, rng.choice(self.LINES))
            else:
                lines[at] += rng.choice(self.KEYS)
            text = self.request(lines, at)
            obj = rng.choice(self.OBJECTS)
            serial += 1
            hinted = self.hinted
            unchanged = rng.choice([self.alike(text, last), rng.randint(0, self.alike(text, last))])
            limit = rng.choice([None, 2 * 16384])
            with self.subTest(round=round_, line=at, obj=obj):
                names = self.complete(text, obj, serial, serial - 1, unchanged, limit, keywords=True)
                if names is not None:
                    self.assertEqual(names, TolvaneEditorParser().parse_source(text, obj, True, False))
                if tail:
                    self.assertEqual(self.complete(text, obj, serial, serial - 1, unchanged, limit, keywords=True,
                                                   tail=True, document=2), names)
            if round_ % 6 == 0 and TolvaneEditorParser._documents[1].ahead is None:
                told_after_ahead += self.hinted > hinted
            if rng.random() < 0.5:
                for document in documents:
                    while TolvaneEditorParser.prepare_step(document):
                        pass
            # An error (or what only a whole parse reads) goes with the key.
            if not self.parses(text) or "\r" in text or "\0" in text:
                lines = kept
                at = min(at, len(lines) - 1)
            last = text
        self.assertGreater(told_after_ahead, 2)


if __name__ == "__main__":
    unittest.main()
