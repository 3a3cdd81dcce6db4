"""Python analysis behind the editor's completion, syntax check and forced imports.

The plug-in executes this text in the interpreter's main namespace and calls
the class by its bare name, synchronously on the user-interface thread. None
of its entry points may raise or import a module because the user typed its
name: completion runs on every popup.
"""

# pylint: disable=too-many-lines
import ast
import bisect
import builtins
import functools
import gc
import importlib.machinery
import importlib.util
import itertools
import keyword
import operator
import os
import re
import sys
# Loaded now, not by importlib.util.decode_source when a module is first read
# for completion: a change of sys.modules drops the kept checkpoints.
import tokenize  # pylint: disable=unused-import


class TolvaneEditorParser(ast.NodeVisitor):
    """Lists the names visible where the completer put its marker."""

    VERSION = "2.8.1"
    KEYWORDS = keyword.kwlist + [word for word in ("True", "False", "None")
                                 if word not in keyword.kwlist]
    # Same as dir(__builtins__) in the main namespace, but also right when the
    # text is imported as a module, where __builtins__ is a plain dict.
    BUILTINS = dir(builtins)
    initialized = False
    # A visit that gathers only the names a group defines past the marker.
    names_only = False

    MARKER = "__tolvane_lctr_mrrw__"
    DUMMY_NAMES = ("__tedefloc__", "__teclsloc__")
    # Source modules larger than this are not read for completion.
    MAX_MODULE_BYTES = 4 * 1024 * 1024
    # Source modules being read right now, so that modules whose classes
    # derive from each other's classes cannot send the lookup round in circles.
    _modules_being_read = set()
    # What the last reads of source modules listed, by file and object, with
    # the count of loaded modules and the files they met: a visit or a request
    # that meets a class derived from a module's class lists it without
    # reading and parsing that module again.
    _modules_read = {}
    MAX_MODULES_READ = 64
    # The modules looked up while one is read, and what each was found as.
    _module_reads = None
    # The documents whose parse is kept between completion requests, by the
    # key the editor gives, the most recently asked last.
    _documents = {}
    MAX_DOCUMENTS = 16
    # For the syntax check, by keys of its own: the statement group texts
    # of each editor's last text that parsed whole, and the check in slices
    # under way (or the last one, for the groups it parsed).
    _checked_documents = {}
    _syntax_checks = {}
    # The parts handed over so far of a long text still coming in pieces.
    _check_parts = {}
    # A text longer than so many times the limit of a call is compared with
    # the kept groups at the check's first step, not in the call that hands
    # it over, which already converts the whole text.
    PLAN_LATER_LIMITS = 8
    # How many kept groups are compared with a new text joined, in one
    # comparison, from its start or from its end.
    HEAD_RUN_GROUPS = 256
    # A request handed only the end of its text answers this where it needs
    # the rest; no name has a space.
    WHOLE_TEXT_ASKED = "whole text"
    # Errors after which Python's parser does not read the rest of the text
    # for an error of its tokenizer.
    FINAL_ERRORS = frozenset((
        "unexpected indent", "unexpected unindent",
        "unindent does not match any outer indentation level",
        "inconsistent use of tabs and spaces in indentation", "too many levels of indentation",
        "unexpected character after line continuation character", "unexpected EOF while parsing"))
    # Syntax errors of a text that ends inside a string or a continued line:
    # the text after it reads differently, so only the rest of the text
    # whole decides. A bracket left open reads the same text after it.
    OPEN_AT_END = re.compile(r"^unterminated triple-quoted|^unexpected EOF")
    # A line number in a syntax error's message, as in "(detected at line 3)".
    LINE_IN_MESSAGE = re.compile(r"\bline (\d+)")
    # The state of the visit is kept before every this many statement groups,
    # so that an edit far from the last one visits at most so many again.
    CHECKPOINT_INTERVAL = 32
    # The error of the last text _split_groups could not parse.
    split_error = None
    # The groups that keep their syntax trees, the most recently visited last,
    # with their lengths: about so many characters of them.
    _groups_with_statements = {}
    _characters_with_statements = 0
    STATEMENT_CHARACTERS = 65536
    # What a request dropped of a long kept parse, as the groups past the
    # marker of a text cut after it: freeing them all at once would hold
    # that request for milliseconds, so the calls that follow free so many
    # each.
    _dropped = []
    FREED_PER_CALL = 256
    # A parse ahead runs in calls between the editor's events, each handing
    # Python's parser, or the visit, about this many characters (more only
    # for a single statement group longer than that).
    SLICE_CHARACTERS = 16384
    # A visit step also ends once it has run this long: the cost of a visit
    # follows what the text holds (function bodies cost more than data) more
    # than its length. Kept on the class, as the main namespace is the
    # user's.
    VISIT_SECONDS = 0.005
    _clock = __import__("time").perf_counter
    # A request in a text parsed whole parses at most so many times its limit
    # itself: a text with its marker far from the last request's.
    FAR_REQUEST_LIMITS = 8
    # Where the next statement group may begin: a line that starts at the
    # first column with neither a comment nor a clause of the statement above.
    GROUP_START = re.compile(r"\n(?=[^\s#)\]}])(?!(?:else|elif|except|finally)\b)")
    # The same for the syntax check, where a line that begins with a
    # backslash, which goes on with the next line's indentation, does not
    # begin a group either.
    CHECK_GROUP_START = re.compile(r"\n(?=[^\s#)\]}\\])(?!(?:else|elif|except|finally)\b)")
    # Matches where the lines that follow, past blank and comment lines, begin
    # a statement of their own or the text ends.
    STATEMENT_FOLLOWS = re.compile(
        r"(?:[ \t\f]*(?:#[^\n]*)?\n)*(?:\Z|(?=[^\s#)\]}])(?!(?:else|elif|except|finally)\b))")

    class ParsedClass:
        """A class of the parsed text."""

        def __init__(self, name):
            self.name = name
            self.classes = []
            self.functions = []
            self.variables = {}
            self.self_variables = {}
            self.cls_variables = {}
            self.parent_members = []
            # What dir() of an instance lists beyond the members the code
            # names and object's: the class's own special attributes.
            self.instance_names = []

        def append_function(self, function):
            self.functions.append(function)

        def append_variable(self, name, pair):
            TolvaneEditorParser.store_pair(self.variables, name, pair)

        def append_self_variable(self, name, pair):
            TolvaneEditorParser.store_pair(self.self_variables, name, pair)

        def append_cls_variable(self, name, pair):
            TolvaneEditorParser.store_pair(self.cls_variables, name, pair)

        def function_names(self):
            name_of = TolvaneEditorParser._name_of  # pylint: disable=protected-access
            return [name_of(function) for function in self.functions]

        def inherit(self, parent):
            """Takes on what parent, a class of the text named as a base, holds.

            Only the members not held yet: a request offers their names, and a
            class deriving from one defined many times over (a text repeated)
            would otherwise hold every copy of every method of its bases.
            """
            # pylint: disable=protected-access
            extend_new = TolvaneEditorParser._extend_new
            extend_new(self.parent_members, parent.parent_members)
            extend_new(self.classes, parent.classes, TolvaneEditorParser._name_of)
            extend_new(self.functions, parent.functions, TolvaneEditorParser._name_of)
            self.variables.update(parent.variables)
            self.self_variables.update(parent.self_variables)
            extend_new(self.instance_names, parent.instance_names)

        def finish(self):
            """Once its body is visited, or for a nested class, which is not:
            of a class that does not hold the marker a request asks only the
            names of its methods and nested classes. They and its lists of
            names are kept as tuples of names, which Python's garbage
            collector stops walking once it has seen them."""
            name_of = TolvaneEditorParser._name_of  # pylint: disable=protected-access
            self.classes = tuple(map(name_of, self.classes))
            self.functions = tuple(map(name_of, self.functions))
            self.parent_members = tuple(self.parent_members)
            self.instance_names = tuple(self.instance_names)

    class ParsedFunction:
        """A function or method of the parsed text."""

        def __init__(self, name, arguments, decorators):
            self.name = name
            self.arguments = arguments
            self.decorators = decorators
            self.variables = {}

        def append_variable(self, name, pair):
            TolvaneEditorParser.store_pair(self.variables, name, pair)

    class StatementGroup:
        """Top-level statements that share lines, with the text up to the next group.

        Its text starts at a line start where nothing is open (bracket,
        string, continuation), so it parses alone exactly as in its file.
        own is the length of the text up to the end of its statements' last
        line; the blank and comment lines after them follow.
        """

        __slots__ = ("text", "statements", "own", "later")

        def __init__(self, text, statements, own):
            self.text = text
            self.statements = statements
            self.own = own
            # What the group defines when visited past the marker: one
            # _later_names each for a marker outside and inside a function.
            self.later = None

        def body(self):
            """The group's statements, parsed again from its text once dropped.

            Only the groups visited last keep their syntax trees: a kept
            parse of a long text would otherwise hold millions of objects,
            which each of Python's full garbage collections walks.
            """
            if self.statements is None:
                try:
                    self.statements = ast.parse(self.text).body
                except SyntaxError as error:
                    # As after "from __future__ import barry_as_FLUFL" in an
                    # earlier group: only the whole text reads it right.
                    raise TolvaneEditorParser.GroupUnreadable() from error
            TolvaneEditorParser._keep_statements(self)  # pylint: disable=protected-access
            return self.statements

    class GroupUnreadable(Exception):
        """A kept group's text does not parse alone."""

    class NeedsVisit(Exception):
        """What a definition past the marker holds was asked for."""

    class WholeTextNeeded(Exception):
        """A request handed only the end of its text must read the rest."""

    class LaterDefinition:
        """A class or function defined past the marker, known by its name.

        The names a request offers need only the names of what the text
        defines after the marker; its members are asked for only when the
        object completed names such a class, and the request then visits
        those groups whole.
        """

        __slots__ = ("name",)

        def __init__(self, name):
            self.name = name

        def __getattr__(self, attribute):
            raise TolvaneEditorParser.NeedsVisit(attribute)

    class ParsedDocument:
        """The last text of one editor, parsed, split into statement groups.

        checkpoints maps a group index to the visit's state before that group;
        it holds while the groups before it stay the same objects.
        """

        def __init__(self, groups=None, checkpoints=None, module_count=-1):
            self.groups = groups or []
            self.checkpoints = checkpoints or {}
            self.module_count = module_count
            self.ahead = None
            # Whether a request or a parse ahead has met the editor's text.
            self.seen = False
            # The parts of a text for prepare handed over so far.
            self.parts = []
            # The last request's text as its groups, while they are these.
            self.handed = None

        def current(self):
            """What a request starts from: the kept parse, or what the parse
            ahead has of its text so far, as a copy the request may change."""
            ahead = self.ahead
            if ahead is None:
                return self
            return TolvaneEditorParser.ParsedDocument(
                ahead.groups + (ahead.tail or []), dict(ahead.checkpoints), ahead.module_count)

    class HandedText:
        """The editor's last request text, under the number the editor gave it,
        as the statement groups it was split into: starts[i] is where group i
        begins in it, starts[-1] its length.

        The next request names that number and how many characters its text
        begins with alike (unchanged, set per request): the groups wholly
        inside that part are the text's own without being compared. Its
        source may begin further on (origin, set per request), at the start
        of a group of this text inside that part.

        A parse ahead's text is named before it has groups (groups and starts
        None until the parse is complete); a request made meanwhile whose
        text names it takes the name on, and bound keeps how far the text
        under the name is still known to begin alike the parsed one.
        """

        __slots__ = ("serial", "groups", "starts", "unchanged", "origin", "head", "bound")

        def __init__(self, serial, groups, starts):
            self.serial = serial
            self.groups = groups
            self.starts = starts
            self.unchanged = 0
            self.origin = 0
            # The groups the last comparison found the new text to begin with.
            self.head = len(groups) if groups is not None else 0
            self.bound = starts[-1] if starts else 0

        @staticmethod
        def ahead(serial, length):
            """The text of a parse ahead, length characters, named serial."""
            handed = TolvaneEditorParser.HandedText(serial, None, None)
            handed.bound = length
            return handed

        def renamed(self, serial, base, unchanged):
            """The parse ahead's text named by a request made meanwhile, base
            its name and unchanged how far it begins alike it; None when the
            request names another text."""
            if serial is None or base != self.serial or self.groups is not None:
                return None
            self.serial = serial
            self.bound = min(self.bound, unchanged)
            return self

        def settled(self, groups, length):
            """The parse ahead's text once its parse is complete, split into
            groups; None where they do not make its length characters, as
            after a parse that failed, or a group a request made meanwhile
            took the blank lines off."""
            starts = list(itertools.accumulate(
                map(len, map(operator.attrgetter("text"), groups)), initial=0))
            if starts[-1] != length:
                return None
            self.groups, self.starts, self.head = groups, starts, len(groups)
            return self

        def first_compared(self):
            """The first group not wholly inside the unchanged start; the
            last group is always compared, for the text's end."""
            inside = bisect.bisect_right(self.starts, self.unchanged) - 1
            return max(0, min(inside, len(self.groups) - 1))

        @staticmethod
        def after(handed, before, groups, serial):
            """The text just visited, split into groups, which were before
            (handed's groups, or None) until then."""
            if groups is before:
                # The text did not split: nothing to hand on.
                return None
            common = 0
            if handed is not None:
                common = min(handed.first_compared(), handed.head)
                if common and groups[common - 1] is not before[common - 1]:
                    common = 0  # the text was split anew
            starts = handed.starts[:common] if common else []
            starts.extend(itertools.accumulate(
                map(len, map(operator.attrgetter("text"), itertools.islice(groups, common, None))),
                initial=handed.starts[common] if common else 0))
            return TolvaneEditorParser.HandedText(serial, groups, starts)

    class GroupTexts:
        """The texts of a list of statement groups, read as they are asked
        for: a comparison from the text's end reads only the last few."""

        __slots__ = ("groups",)

        def __init__(self, groups):
            self.groups = groups

        def __len__(self):
            return len(self.groups)

        def __getitem__(self, index):
            return self.groups[index].text

    class ParseAhead:
        """A text's parse made in slices: its statement groups and their visit so far.

        groups begins with the kept groups the text starts with, then those
        parsed from position on; the kept groups it ends with (tail) follow
        once the text up to stop is parsed. The visit has gone through the
        first visited groups; checkpoints hold its state before some of them,
        and before and after the group that holds the character at cursor:
        the next request is most likely there, and starts from either.
        """

        def __init__(self, source, head, start, stop, tail, checkpoints, module_count,
                     cursor=None):
            # pylint: disable=too-many-arguments
            self.source = source
            self.groups = head
            self.position = start
            self.stop = stop
            self.tail = tail
            self.chunk = TolvaneEditorParser.SLICE_CHARACTERS
            self.checkpoints = checkpoints
            self.module_count = module_count
            self.visited = max(checkpoints, default=0)
            # Where the next group visited begins in source, about: a request
            # made meanwhile may take the blank lines off a kept group.
            self.visited_at = start - sum(len(group.text) for group in head[self.visited:])
            self.cursor = -1 if cursor is None else cursor
            self.visitor = TolvaneEditorParser()
            if self.visited:
                self.visitor._restore(checkpoints[self.visited])  # pylint: disable=protected-access
            self.done = False
            self.work = 0  # characters handed over by the last step
            # The long definition at position parsed in pieces, if one is.
            self.long = None
            # A position where the text is parsed in chunks as they come.
            self.plain = -1
            # A long group visited, its statements, and what _later_names
            # found of them so far: each of the two takes a step of its own.
            self.later = None

        def step(self):
            """One slice of the parse or the visit; False once the parse is complete."""
            self.work = 0
            if self.done:
                return False
            if self.later is not None:
                self._note_later_names()
            elif self.visited < len(self.groups):
                self._visit_groups()
            elif self.long is not None:
                self._parse_piece()
            elif self.position < self.stop:
                self._parse_chunk()
            elif self.tail:
                self.groups.extend(self.tail)
                self.tail = None
            else:
                self.done = True
            return not self.done

        def _visit_groups(self):
            # pylint: disable=protected-access
            interval = TolvaneEditorParser.CHECKPOINT_INTERVAL
            budget = TolvaneEditorParser.SLICE_CHARACTERS
            if self.module_count != len(sys.modules):
                # Modules loaded between the slices: base classes may list
                # differently, the visit starts again.
                self.checkpoints, self.visited, self.visited_at = {}, 0, 0
                self.visitor = TolvaneEditorParser()
            deadline = TolvaneEditorParser._clock() + TolvaneEditorParser.VISIT_SECONDS
            try:
                while (self.visited < len(self.groups) and self.work < budget
                       and not (self.work and TolvaneEditorParser._clock() >= deadline)):
                    group = self.groups[self.visited]
                    long = len(group.text) > budget
                    if long and self.work:
                        # A long group is visited in a step of its own.
                        break
                    at_cursor = self.visited_at <= self.cursor < self.visited_at + len(group.text)
                    if at_cursor:
                        self.checkpoints[self.visited] = self.visitor._snapshot()  # pylint: disable=protected-access
                    statements = self.visitor._visit_group(  # pylint: disable=protected-access
                        group, False, later=not long)
                    if long and group.later is None and TolvaneEditorParser.MARKER not in group.text:
                        self.later = (group, statements, ())
                    self.work += len(group.text)
                    self.visited += 1
                    self.visited_at += len(group.text)
                    if at_cursor or self.visited % interval == 0:
                        self.checkpoints[self.visited] = self.visitor._snapshot()  # pylint: disable=protected-access
            except Exception:  # pylint: disable=broad-except
                # The request's own visit meets the same fault and falls back.
                self.done = True
                return
            self.checkpoints[self.visited] = self.visitor._snapshot()  # pylint: disable=protected-access
            # What the visit itself loaded (the codec named by the coding
            # cookie of a module read for its classes) lists nothing else.
            self.module_count = len(sys.modules)

        def _note_later_names(self):
            """What the long group visited last defines for the visits past
            a marker outside a function, or then inside one: the names a
            visit of its own would note (_visit_group)."""
            group, statements, names = self.later
            names += (TolvaneEditorParser._later_names(  # pylint: disable=protected-access
                statements, bool(names)),)
            self.work = len(group.text)
            self.later = None if len(names) == 2 else (group, statements, names)
            if self.later is None and group.later is None:
                group.later = names

        def _parse_chunk(self):
            """Parses the text from position up to a group start some chunk
            characters on. A prefix of a text that ends where nothing is open
            parses as that text's first statements; one that ends inside a
            string, brackets, a continued line or before a decorated
            definition fails at its end, and a longer chunk is tried next."""
            found = TolvaneEditorParser.GROUP_START.search(
                self.source, self.position + self.chunk - 1, self.stop)
            end = found.end() if found else self.stop
            whole = end
            if self.plain != self.position and end - self.position > 2 * self.chunk:
                end = self._before_long_definition(end)
                if end is None:
                    return
            text = self.source[self.position:end]
            self.work = len(text)
            groups = TolvaneEditorParser._parsed_groups(text)  # pylint: disable=protected-access
            if groups is not None:
                self.groups.extend(groups)
                self.position = end
                self.chunk = TolvaneEditorParser.SLICE_CHARACTERS
            elif end != whole:
                # Cut at a line that did not begin a statement: as it comes.
                self.plain = self.position
            elif end < self.stop and TolvaneEditorParser._fails_at_end(text):  # pylint: disable=protected-access
                self.chunk = max(self.chunk, 2 * len(text))
            elif self.stop < len(self.source) and end == self.stop:
                # The kept groups the text ends with do not follow on from
                # what is before them: the rest is parsed anew.
                self.stop, self.tail = len(self.source), None
                self.chunk = max(self.chunk, 2 * len(text))
            else:
                # The text does not parse: what parsed so far stays for the
                # requests, which parse the rest themselves.
                self.done = True

        def _before_long_definition(self, end):
            """Where the chunk from position up to end is cut before a long
            statement it ends with. One that begins at position and defines a
            class or function is parsed in pieces instead, beginning with this
            step: None."""
            source, start = self.source, self.position
            budget = TolvaneEditorParser.SLICE_CHARACTERS
            first = TolvaneEditorParser.GROUP_START.search(source, start, end)
            first = first.end() if first else end
            if first - start <= budget:
                cuts = TolvaneEditorParser.GROUP_START.finditer(source, start, start + self.chunk)
                last = max((cut.end() for cut in cuts), default=start)
                return last if end - last > budget else end
            if source.startswith(("class ", "def ", "async def "), start):
                self.long = TolvaneEditorParser.LongDefinition.begin(source[start:first])
                if self.long is None:
                    self.plain = start
                else:
                    self.work = self.long.work
                return None
            return end

        def _parse_piece(self):
            """The next run of the long definition's body; the definition's
            group once all of it is parsed."""
            long = self.long
            done = long.step()
            self.work = long.work
            if done is None:
                self.long, self.plain = None, self.position
            elif done:
                self.long = None
                self.groups.append(long.group())
                self.position += len(long.text)
                self.chunk = TolvaneEditorParser.SLICE_CHARACTERS

    class LongDefinition:
        """A class or function definition longer than a slice, parsed in pieces.

        Its header is parsed with the body "pass"; the body's statements then
        in runs of about a slice, each under "if 1:" with its lines as they
        are, which parses them as the body does. Whatever the pieces cannot
        say for certain leaves the definition to a parse of its own.
        """

        def __init__(self, text, node, body, indent, runs, keep):
            self.text = text
            self.node = node
            self.offset = body  # where the next run begins
            self.slice = runs
            self.runs = runs
            self.keep = keep  # whether the body's statements are kept, or only checked
            self.cut = re.compile(
                rf"\n(?={indent}[^\s#)\]}}])(?!{indent}(?:else|elif|except|finally)\b)")
            self.body = []
            self.work = 0

        @classmethod
        def begin(cls, text, runs=None, keep=True):
            """The pieces of text, a top-level definition, with its header
            parsed, its body to be parsed in runs of about runs characters
            (a slice) and kept for group() unless keep is false; None when
            it is to be parsed whole."""
            if "\t" in text or "\f" in text or "barry_as_FLUFL" in text:
                return None
            if re.search(r"\n(?:else|elif)\b", text):
                # A clause at the first column would go on with the run's "if 1:".
                return None
            body = cls._body_start(text)
            indent = body and re.match(r"(?:[ ]*(?:#[^\n]*)?\n)*([ ]+)[^\s#]", text[body:])
            if not indent:
                return None
            header = text[:body] + indent.group(1) + "pass\n"
            try:
                node = ast.parse(header).body
            except SyntaxError:
                return None
            if len(node) != 1:
                return None
            pieces = cls(text, node[0], body, indent.group(1), runs or TolvaneEditorParser.SLICE_CHARACTERS, keep)
            pieces.work = len(header)
            return pieces

        @staticmethod
        def _body_start(text):
            """Where the lines after the header of the definition text begin,
            or None when its header does not end with ":" on a line of its
            own (a body on the header's line)."""
            lines = iter(text.splitlines(keepends=True))
            depth, last = 0, None
            try:
                for token in tokenize.generate_tokens(lambda: next(lines, "")):
                    if token.type == tokenize.OP:
                        depth += (token.string in "([{") - (token.string in ")]}")
                    if token.type == tokenize.NEWLINE and depth == 0:
                        break
                    if token.type not in (tokenize.COMMENT, tokenize.NL):
                        last = token
                else:
                    return None
            except (tokenize.TokenError, SyntaxError):
                return None
            rest = text.split("\n", token.end[0])
            if last is None or last.string != ":" or len(rest) <= token.end[0]:
                return None
            return len(text) - len(rest[-1])

        def step(self):
            """Parses the next run: True once the body is complete, None when
            the definition is to be parsed whole."""
            text = self.text
            found = self.cut.search(text, self.offset + self.runs - 1)
            end = found.end() if found else len(text)
            run = "if 1:\n" + text[self.offset:end]
            self.work = len(run)
            try:
                statements = ast.parse(run).body[0].body
            except SyntaxError as error:
                TolvaneEditorParser.split_error = error.with_traceback(None)
                if end < len(text) and TolvaneEditorParser._fails_at_end(run):  # pylint: disable=protected-access
                    self.runs = max(self.runs, 2 * (end - self.offset))
                    return False
                return None
            if self.keep:
                shift = text.count("\n", 0, self.offset) - 1
                for statement in statements:
                    ast.increment_lineno(statement, shift)
                self.body.extend(statements)
            self.offset = end
            self.runs = self.slice
            return end == len(text)

        def group(self):
            """The definition's statement group, as _split_groups makes it."""
            node, last = self.node, self.body[-1]
            node.body = self.body
            node.end_lineno, node.end_col_offset = last.end_lineno, last.end_col_offset
            group = TolvaneEditorParser._group_bounds(self.text, [node])[0]  # pylint: disable=protected-access
            group = TolvaneEditorParser.StatementGroup(self.text, [node], group[2])
            TolvaneEditorParser._keep_statements(group)  # pylint: disable=protected-access
            return group

    class SlicedCheck:
        """The syntax check of one text made in slices, each handing Python's
        parser about limit characters (more only for a statement group longer
        than that).

        groups are the group texts that parsed, from the start of the text up
        to position, where a top-level statement begins; the text from stop
        on is made of the group texts tail, which parse. The text is parsed
        on from position in chunks cut where a statement may begin; a chunk
        that fails where its end may be the cause is parsed again longer.
        An error well inside a chunk is the first the parser meets, but the
        tokenizer reads the rest of the text after it, and an error of its
        own there, or a bracket left open at the end, is what the whole
        parse reports: the rest's tokens are read in slices too (walk).
        """

        def __init__(self, source, groups, position, stop, tail, limit, keep=True,
                     lines_before=(0, 0)):
            self.source = source
            self.groups = groups
            self.position = position
            self.stop = stop
            self.tail = tail
            self.limit = limit
            self.chunk = limit
            self.grown = False  # whether the chunk takes in what the last left open
            self.tail_count = 0  # kept tail groups the chunk reaches into
            self.keep = keep  # whether the groups are worth keeping (no CR)
            self.walk = None
            self.scan = None  # (answer, start, stop) while the text after is read
            self.pieces = None  # the long definition at position, parsed in pieces
            self.whole = -1  # where a long definition is parsed whole
            self.answer = None  # [] or [message, line] once done
            # (at, lines): the text has so many line breaks before at.
            self.lines_before = lines_before

        def run(self, budget):
            """Steps while the characters handed over stay within budget;
            the answer once done, else None."""
            work = 0
            while self.answer is None and (work == 0 or work < budget):
                done = self.step(budget - work if work else None)
                if done < 0:
                    break
                work += done
            return self.answer

        def step(self, room=None):
            """One chunk parsed or one slice of the walk; the characters it
            handed over, or -1 when the next chunk would not fit in room."""
            # pylint: disable=protected-access
            if self.walk is not None:
                return self.walk.step(self)
            if self.scan is not None:
                return self._scan_step()
            if self.pieces is not None:
                return -1 if room is not None and self.pieces.runs > room else self._piece_step()
            parser = TolvaneEditorParser
            if self.position == self.stop:
                self.groups.extend(self.tail)
                self.answer = []
                return 0
            source = self.source
            if self.tail_count:
                end = self.stop + sum(len(text) for text in self.tail[:self.tail_count])
            else:
                end = self._chunk_end()
                if end - self.position > self.limit and not self.grown:
                    end = self._before_long_group(end)
                    if self.pieces is not None:
                        return self.pieces.work
            text = source[self.position:end]
            if room is not None and len(text) > room:
                return -1
            try:
                statements = ast.parse(text).body
            except SyntaxError as error:
                self._failed(text, end, error)
                return len(text)
            except Exception:  # pylint: disable=broad-except
                # A lone surrogate, or nesting too deep: the whole text's
                # parse meets it as well, and it is no syntax error.
                self.answer = []
                return len(text)
            self.groups.extend(parser._group_texts(text, statements))
            self.position, self.chunk, self.grown = end, self.limit, False
            if self.tail_count:
                self.groups.extend(self.tail[self.tail_count:])
                self.answer = []
            elif end == self.stop:
                self.groups.extend(self.tail)
                self.answer = []
            return len(text)

        def _before_long_group(self, end):
            """Where a chunk longer than a slice is cut before the long group
            it ends with. One that begins at position and defines a class or
            function is parsed in pieces instead, beginning with this step."""
            source, start = self.source, self.position
            last = start
            for found in TolvaneEditorParser.CHECK_GROUP_START.finditer(source, start, end - 1):
                last = found.end()
            if last > start:
                return last
            if start != self.whole and source.startswith(("class ", "def ", "async def "), start):
                self.pieces = TolvaneEditorParser.LongDefinition.begin(source[start:end], self.limit, keep=False)
            return end

        def _piece_step(self):
            """The next run of the long definition's body: once all of it
            parses, so does the definition; where a run is uncertain or fails,
            the definition is parsed whole, whose error is the text's."""
            pieces = self.pieces
            done = pieces.step()
            if done is None:
                self.pieces, self.whole = None, self.position
            elif done:
                self.pieces = None
                end = self.position + len(pieces.text)
                self.groups.append(pieces.text)
                self.position, self.chunk = end, self.limit
                if end == self.stop:
                    self.groups.extend(self.tail)
                    self.answer = []
            return pieces.work

        def _chunk_end(self):
            """Where the next chunk ends: the last place a group may begin in
            the second half of a slice, else the first after it, so that a
            long group is parsed in a chunk of its own; a chunk grown to take
            in what its last one left open ends no sooner than its size."""
            starts = TolvaneEditorParser.CHECK_GROUP_START
            begin = self.position + self.chunk // 2
            limit = min(self.position + self.chunk, self.stop)
            last = None
            if not self.grown:
                for last in starts.finditer(self.source, begin, limit):
                    pass
            if last is None or last.end() >= limit:
                found = starts.search(self.source, self.position + self.chunk - 1, self.stop)
                return found.end() if found else self.stop
            return last.end()

        def answer_unless_surrogate(self, answer, start, stop):
            """answer, once the text from start to stop, which no parse has
            read, is found to hold no lone surrogate: Python refuses such a
            text before it parses any of it."""
            if self.source.isascii() or start >= stop:
                self.answer = answer
            else:
                self.scan = (answer, start, stop)

        def _scan_step(self):
            answer, start, stop = self.scan
            end = min(stop, start + 32 * self.limit)
            try:
                self.source[start:end].encode("utf-8")
            except UnicodeError:
                self.answer = []
                return end - start
            if end == stop:
                self.answer = answer
            else:
                self.scan = (answer, end, stop)
            return (end - start) // 8

        def first_line(self):
            # Counted on from the last count: a long text's lines are many.
            at, lines = self.lines_before
            if at > self.position:
                at, lines = 0, 0
            lines += self.source.count("\n", at, self.position)
            self.lines_before = (self.position, lines)
            return lines + 1

        def exact_error(self, text):
            """The error of text, as where it stands in the text. Parsed
            alone, which the lines before it do not change but for the line
            numbers: parsing as many empty lines first would cost a slice of
            its own at the end of a long text."""
            try:
                ast.parse(text)
            except SyntaxError as error:
                return TolvaneEditorParser._moved_down(  # pylint: disable=protected-access
                    error, self.first_line() - 1)
            except Exception:  # pylint: disable=broad-except
                pass
            return None

        def _failed(self, text, end, error):
            # pylint: disable=protected-access
            parser = TolvaneEditorParser
            message = str(error.msg or "")
            line = error.lineno or 1
            if end == len(self.source):
                # Nothing follows: its answer is the whole text's.
                self.answer = parser._answer_of(self.exact_error(text))
                return
            if message.startswith("unterminated triple-quoted"):
                # The string goes on to its closing quotes, wherever they are.
                begin = self.position + parser._offset_in(text, line, error.offset)
                closed = parser._string_end(self.source, begin)
                if closed is None:
                    self.answer_unless_surrogate(parser._answer_of(self.exact_error(text)), end,
                                                 len(self.source))
                    return
                if closed < 0:
                    closed = self.position + 2 * len(text)
                if closed > self.stop:
                    self.stop, self.tail = len(self.source), []
                self.tail_count = 0
                self.chunk = max(self.chunk, closed - self.position + 1)
                self.grown = True
                return
            opened = bool(parser.OPEN_AT_END.search(message)) or "was never closed" in message
            if self.tail_count or (end == self.stop and self.tail):
                # Group texts that parse follow: an error before the last of
                # them that does not say where the part ends is the whole's.
                if self.tail_count:
                    last = len(self.tail[self.tail_count - 1])
                    last_line = text.count("\n", 0, len(text) - last) + 1
                    if line < last_line and not parser.OPEN_AT_END.search(message):
                        self.answer = parser._answer_of(self.exact_error(text))
                        return
                self.tail_count = min(2 * self.tail_count or 2, len(self.tail))
                if self.tail_count == len(self.tail):
                    self.stop, self.tail, self.tail_count = len(self.source), [], 0
                    self.chunk = max(self.chunk, len(self.source) - self.position)
                    self.grown = True
                return
            if not opened and line < parser._last_start_line(text):
                exact = self.exact_error(text)
                if exact is None or str(exact.msg) in parser.FINAL_ERRORS:
                    self.answer_unless_surrogate(parser._answer_of(exact), end, self.stop)
                else:
                    self.walk = parser.TokenWalk(self, text, exact)
                return
            self.chunk = max(self.chunk, 2 * len(text))
            self.grown = True

    class FollowingCheck:
        """The check of a text that came while the check of the text before
        found no error so far: that one goes on to its end first, so that
        the groups it parsed, kept, leave the new text's check only what
        changed. A newer text takes the place of the one that waits."""

        def __init__(self, document, behind, source, limit):
            self.document = document
            self.behind = behind
            self.source = source
            self.limit = limit
            self.check = None
            self.answer = None

        @property
        def groups(self):
            return (self.check or self.behind).groups

        @property
        def keep(self):
            return self.check is not None and self.check.keep

        def run(self, budget):
            """As SlicedCheck.run: the answer once done, else None."""
            # pylint: disable=protected-access
            parser = TolvaneEditorParser
            if self.check is None:
                if self.behind.run(budget) is None:
                    return None
                parser._finish_check(self.document, self.behind)
                self.check = parser._plan_check(self.document, self.source, self.limit, self.behind)
                return None
            self.answer = self.check.run(budget)
            return self.answer

    class PlannedCheck:
        """The check of a long text planned at its first step: what the
        kept groups and the check before (running) leave to parse is found
        then, and the check goes on from there."""

        def __init__(self, document, source, limit, running):
            self.document = document
            self.source = source
            self.limit = limit
            self.running = running
            self.check = None
            self.answer = None

        @property
        def groups(self):
            if self.check is not None:
                return self.check.groups
            return self.running.groups if self.running is not None else []

        @property
        def keep(self):
            return self.check is not None and self.check.keep

        def run(self, budget):
            """As SlicedCheck.run: the answer once done, else None."""
            # pylint: disable=protected-access
            if self.check is None:
                self.check = TolvaneEditorParser._plan_check(self.document, self.source, self.limit,
                                                             self.running)
                self.running = None
                return None
            self.answer = self.check.run(budget)
            return self.answer

    class TokenWalk:
        """Reads the tokens of a text from a chunk whose parse failed well
        inside it, as Python's parser does after its first error: the
        tokenizer's own error after it, or the innermost bracket still open
        where the tokens end, may be the answer instead."""

        BRACKETS = {"(": ")", "[": "]", "{": "}"}

        def __init__(self, check, text, error):
            first_line = check.first_line()
            self.error = error
            self.text = text
            self.chunk_last_line = first_line + text.count("\n") - 1
            self.stop_line = (first_line + check.source.count("\n", check.position, check.stop)
                              if check.stop < len(check.source) else None)
            self.tokens = None
            self.first_line = first_line
            self.stack = []
            self.chunk_end_stack = None
            self.last_end_line = 0

        def step(self, check):
            """Reads some tokens; the characters they stand for, about."""
            if self.tokens is None:
                # pylint: disable=import-outside-toplevel
                import _tokenize
                try:
                    self.tokens = _tokenize.TokenizerIter(
                        "\n" * (self.first_line - 1) + check.source[check.position:])
                except Exception:  # pylint: disable=broad-except
                    check.answer = []
                    return len(check.source) - check.position
            brackets = self.BRACKETS
            tokens = self.tokens
            stack = self.stack
            for _ in range(max(1, check.limit // 2)):
                try:
                    string, _, line, end_line, _, _, _ = next(tokens)
                except StopIteration:
                    check.answer = self._at_end(check)
                    break
                except SyntaxError as error:
                    check.answer = TolvaneEditorParser._answer_of(error)  # pylint: disable=protected-access
                    break
                except Exception:  # pylint: disable=broad-except
                    check.answer = []
                    break
                if self.chunk_end_stack is None and line > self.chunk_last_line:
                    self.chunk_end_stack = list(stack)
                if self.stop_line is not None and line >= self.stop_line > self.last_end_line:
                    # The kept groups that parse follow from here, in brackets
                    # or not: they leave them as they are.
                    check.answer = self._at_end(check)
                    break
                if string in brackets:
                    stack.append((string, line))
                elif string in (")", "]", "}") and stack:
                    stack.pop()
                self.last_end_line = end_line
            return check.limit

        def _at_end(self, check):
            """The answer where the tokens end: the innermost bracket still
            open there is reported when it was opened before the parser's
            error; one opened in the chunk after the error as the chunk's
            parse decides with the brackets inside it closed."""
            # pylint: disable=protected-access
            parser = TolvaneEditorParser
            error = self.error
            if not self.stack or self.chunk_end_stack is None:
                return parser._answer_of(error)
            bracket, line = self.stack[-1]
            if line < (error.lineno or 1):
                return [f"'{bracket}' was never closed", str(line)]
            depth = len(self.stack)
            inner = self.chunk_end_stack[depth:]
            if (line > self.chunk_last_line or not inner
                    or self.chunk_end_stack[depth - 1] != (bracket, line)):
                return parser._answer_of(error)
            closers = "".join(self.BRACKETS[opened] for opened, _ in reversed(inner))
            closed = check.exact_error(self.text + closers + "\n")
            if (closed is not None and str(closed.msg).endswith("was never closed")
                    and closed.lineno == line):
                return parser._answer_of(closed)
            return parser._answer_of(error)

    def __init__(self):
        super().__init__()
        self.clear()
        if not TolvaneEditorParser.initialized:
            TolvaneEditorParser.initialize()

    def clear(self):
        self.results = []
        self.classes = []
        self.functions = []
        self.imports = []
        self.importfroms = []
        self.variables = {}
        self.modules = {}
        # Every write to variables (its name and pair) and to modules (name
        # and module), in order: what a checkpoint keeps of the two dicts
        # (see _snapshot).
        self.written_names = []
        self.written_pairs = []
        self.bound_modules = []
        self.tolvane_lctr = []
        self.class_index = -1
        self.function_index = -1

    # ----------------------------------------------------------------- entries

    def _collector_held(entry):  # pylint: disable=no-self-argument
        """entry, run with Python's cyclic collector held off, if it was on.

        A slice parses text into syntax trees that it frees again before it
        returns. With the collector on, those trees would be counted as
        objects that lived on, moved into the older generations and make a
        full collection due, which walks every object of the session inside
        the editor's slice: tens of milliseconds in a large session. Held
        off, what the slice frees is never counted, and what it keeps is
        collected as usual in a later pass. An entry called from another one
        leaves the collector to it.
        """
        # Taken now: the main namespace is the user's, who may bind "gc".
        isenabled, disable, enable = gc.isenabled, gc.disable, gc.enable

        @functools.wraps(entry)
        def held(*args, **kwargs):
            if not isenabled():
                return entry(*args, **kwargs)  # pylint: disable=not-callable
            disable()
            try:
                return entry(*args, **kwargs)  # pylint: disable=not-callable
            finally:
                enable()
        return held

    @staticmethod
    def initialize():
        """Loads Maya's modules once so that completion finds them loaded."""
        if TolvaneEditorParser.initialized:
            return
        # pylint: disable=import-outside-toplevel,unused-import
        import maya.cmds
        import maya.mel
        import maya.OpenMaya
        import maya.OpenMayaAnim
        import maya.OpenMayaFX
        import maya.OpenMayaMPx
        import maya.OpenMayaRender
        import maya.OpenMayaUI
        TolvaneEditorParser.initialized = True

    @staticmethod
    @_collector_held
    def syntax_check(source, document=None, limit=None, first=True, last=True):
        """[] when source parses, else [message, line number as text].

        With the editor's key document, the statement groups of its last text
        that parsed are kept, and only the text between the groups it still
        begins and ends with is parsed, with as much of what follows as the
        error needs: the answer is the whole text's parse's.

        With a limit too, a call hands Python's parser about limit characters
        (more only for a statement group longer than that); when more is
        left it answers None, and syntax_check_step carries the check on.
        Reading the tokens after an error as the parser does is Python
        3.11's; another Python checks whole.

        With a document, a long text may come in parts, one call each, so
        that no call converts all of it: the first part has first, the last
        one last. The calls before the last answer None; the last one checks
        the parts joined, or answers ["lost"] when the parts before it did
        not all come (released meanwhile, or the module loaded again).
        """
        # pylint: disable=protected-access
        try:
            if document is not None:
                source = TolvaneEditorParser._joined_parts(document, source, first, last)
                if not isinstance(source, str):
                    return source
            if document is None:
                ast.parse(source)
            elif limit is not None and sys.version_info[:2] == (3, 11):
                return TolvaneEditorParser._start_check(document, source, max(int(limit), 1))
            else:
                TolvaneEditorParser._check_document(document, source)
        except SyntaxError as error:
            return [str(error).split(" (", maxsplit=1)[0], str(error.lineno or 1)]
        except Exception:  # pylint: disable=broad-except
            return []
        return []

    @staticmethod
    def exec_statement(source):
        """1 when the statement runs; its names stay out of the main namespace."""
        try:
            exec(source, {})  # pylint: disable=exec-used
        except (Exception, SystemExit):  # pylint: disable=broad-except
            return 0
        return 1

    def parse_source(self, source, obj=None, keywords=False, builtins=False,
                     native_maya_parsing=False):
        """The names to offer at the marker, or the members of obj there."""
        # pylint: disable=redefined-outer-name
        try:
            self._parse_with_fallbacks(source)
            return self._listing(obj, keywords, builtins, native_maya_parsing)
        except Exception:  # pylint: disable=broad-except
            return []

    @staticmethod
    @_collector_held
    def complete(document, source, obj=None, keywords=False, builtins=False,
                 native_maya_parsing=False, limit=None, serial=None, base=None, unchanged=0,
                 origin=0):
        """parse_source for the editor keyed document, parsing only what changed.

        The top-level statement groups of the document's last text are kept:
        a group whose text comes back unchanged is not parsed again, and the
        visit starts from the state kept before the first group that changed.
        The names are those parse_source finds in the same text.

        With a limit, a request in a text never parsed or while its parse
        ahead is under way answers None instead when it would parse and visit
        more than limit characters itself: it waits for the parse ahead. So
        does one that would parse more than FAR_REQUEST_LIMITS times limit.

        serial numbers the text for the next request of the same editor,
        which gives it as base, with unchanged the number of characters its
        own text begins with alike: the kept groups inside them are then not
        compared with the text. Where the groups kept are not those of base's
        text (another text came between, a parse ahead, a release), the text
        is compared whole; the names are the same.

        With origin, no more than unchanged, source is the text from origin
        on: a long text's start, which base's groups hold, is not handed over
        again. The answer is [WHOLE_TEXT_ASKED] where they no longer hold it,
        or where the request must read all of the text (one that does not
        parse, or has what only a whole parse reads); the text is then
        handed over whole.
        """
        # pylint: disable=redefined-outer-name,protected-access,too-many-arguments
        # pylint: disable=too-many-branches,too-many-locals,too-many-statements
        # pylint: disable=too-many-return-statements
        whole_asked = [TolvaneEditorParser.WHOLE_TEXT_ASKED]
        try:
            TolvaneEditorParser._free_some()
            kept = TolvaneEditorParser._kept_document(document)
            window = 0
            if origin:
                window = TolvaneEditorParser._request_window(kept, source, base, unchanged, origin)
                if window is None:
                    return whole_asked
                window, source = window
            # The request's text from window on is source.
            length = window + len(source)
            handed, kept.handed = kept.handed, None
            if kept.ahead is not None:
                # The text under way is compared whole; the next request
                # after the parse ahead names this one.
                if handed is not None:
                    kept.handed = handed.renamed(serial, base, unchanged)
                handed = None
            elif (handed is None or base is None or handed.serial != base
                  or handed.groups is not kept.groups):
                handed = None
            else:
                handed.unchanged = min(unchanged, handed.bound, length, handed.starts[-1])
                handed.origin = window
            parsed = kept.current()
            if limit is not None:
                parse, work = TolvaneEditorParser._request_work(parsed, source, handed)
                if kept.ahead is not None or not kept.seen:
                    if work > limit:
                        return None
                elif parse > TolvaneEditorParser.FAR_REQUEST_LIMITS * limit:
                    # Far from the last request, all the text between the
                    # two would be parsed: the parse ahead does it instead.
                    return None
            kept.seen = True
            listing = (obj, keywords, builtins, native_maya_parsing)
            for summaries in (True, False):
                parser = TolvaneEditorParser()
                before = parsed.groups
                try:
                    if not parser._visit_document(parsed, source, summaries, handed):
                        if window:
                            return whole_asked
                        # A text with a carriage return or a NUL was not
                        # tried whole yet.
                        tried = not TolvaneEditorParser._whole_only(source, handed)
                        parser._parse_with_fallbacks(source, whole_failed=tried)
                        return parser._listing(*listing)
                    names = parser._listing(*listing)
                except TolvaneEditorParser.NeedsVisit:
                    # Visited again whole: the groups are this text's now.
                    handed = TolvaneEditorParser.HandedText.after(
                        handed, before, parsed.groups, serial)
                    if handed is not None:
                        handed.unchanged, handed.origin = length, window
                    elif window:
                        return whole_asked
                    continue
                except TolvaneEditorParser.GroupUnreadable:
                    break
                if serial is not None and parsed is kept:
                    kept.handed = TolvaneEditorParser.HandedText.after(
                        handed, before, parsed.groups, serial)
                TolvaneEditorParser._free_later(before, len(parsed.groups))
                return names
            if window:
                return whole_asked
            return TolvaneEditorParser().parse_source(source, *listing)
        except TolvaneEditorParser.WholeTextNeeded:
            return whole_asked
        except Exception:  # pylint: disable=broad-except
            return []

    @staticmethod
    def _request_window(kept, source, base, unchanged, origin):
        """(begin, text): the text of a request handed over from origin on
        (source), from where the groups it may compare or parse begin; None
        where kept no longer holds base's groups, or they do not reach
        origin."""
        handed = kept.handed
        if kept.ahead is not None or handed is None or base is None:
            return None
        if (handed.serial != base or handed.groups is not kept.groups
                or not 0 < origin <= min(unchanged, handed.bound, handed.starts[-1])):
            return None
        # The comparison begins with the group the unchanged start ends in
        # and may step back one; the text handed over begins in the group
        # origin stands in.
        handed.unchanged = min(unchanged, handed.bound, handed.starts[-1])
        starts = handed.starts
        first = max(0, min(handed.first_compared() - 1, bisect.bisect_right(starts, origin) - 1))
        last = bisect.bisect_left(starts, origin)
        held = "".join(group.text for group in itertools.islice(handed.groups, first, last))
        return starts[first], held[:origin - starts[first]] + source

    @staticmethod
    def _request_work(parsed, source, handed=None):
        """About how many characters a request in source parses, and how
        many it parses and visits."""
        # pylint: disable=protected-access,too-many-locals
        if TolvaneEditorParser._whole_only(source, handed):
            return len(source), 2 * len(source)
        head, start, stop, tail = TolvaneEditorParser._kept_ends(parsed.groups, source, handed)
        checkpoints = parsed.checkpoints if parsed.module_count == len(sys.modules) else {}
        begin = max((index for index in checkpoints if index <= head), default=0)
        known = 0 if handed is None else min(begin, handed.first_compared())
        visited_from = ((handed.starts[known] if known else 0)
                        + sum(len(group.text) for group in parsed.groups[known:begin]))
        # Positions in source, which begins at origin in the text. A request
        # handed over from there on comes only once the text was met, where
        # only what it parses counts: the marker is looked for in source.
        origin = 0 if handed is None else handed.origin
        work = (stop - start) + (stop + origin - visited_from)
        # Past the marker, the groups known from an earlier visit add only
        # their names.
        marker = TolvaneEditorParser.MARKER
        met = source.find(marker, max(0, visited_from - origin), stop) >= 0
        for group in parsed.groups[tail:]:
            if not met or group.later is None:
                work += len(group.text)
                met = met or marker in group.text
        return stop - start, work

    @staticmethod
    @_collector_held
    def prepare(document, source, first=True, last=True, serial=None, cursor=None):
        """Begins the parse of source ahead of the editor keyed document's
        requests, from what is kept of its last text; prepare_step carries it
        on. So the first request after a file is opened parses only its own
        statement. Returns [].

        A long text may come in parts, one call each, so that no call hands
        over all of it: the first part has first, the last one last. serial,
        with the last part, numbers the whole text as complete() numbers a
        request's: the first request after the parse names it as its base.
        cursor, with the last part, is where the line of the editor's cursor
        begins in the whole text: a request there then visits only its own
        statement too, not the groups since the checkpoint before it.
        """
        # pylint: disable=protected-access,too-many-arguments
        try:
            parsed = TolvaneEditorParser._kept_document(document)
            if first:
                parsed.parts = []
            parsed.parts.append(source)
            if not last:
                return []
            source = "".join(parsed.parts)
            parsed.parts = []
            # Its comparison may take the blank lines off a kept group.
            parsed.handed = None
            base = parsed.current()
            parsed.ahead = None
            if "\r" in source or "\0" in source:
                # Only the whole text's own parse knows what these make.
                return []
            head, start, stop, tail = TolvaneEditorParser._kept_ends(base.groups, source)
            if base.module_count != len(sys.modules):
                base.checkpoints = {}
            checkpoints = {index: state for index, state in base.checkpoints.items()
                           if index <= head}
            parsed.ahead = TolvaneEditorParser.ParseAhead(
                source, base.groups[:head], start, stop, base.groups[tail:], checkpoints,
                len(sys.modules), cursor)
            if serial is not None:
                parsed.handed = TolvaneEditorParser.HandedText.ahead(serial, len(source))
        except Exception:  # pylint: disable=broad-except
            pass
        return []

    @staticmethod
    @_collector_held
    def prepare_step(document):
        """One slice of the editor keyed document's parse ahead: ["more",
        how many characters of the text its groups reach so far] while some
        is left, [] once it is complete (or there is none), when its groups
        become the document's kept parse."""
        TolvaneEditorParser._free_some()  # pylint: disable=protected-access
        parsed = TolvaneEditorParser._documents.get(document)
        ahead = parsed.ahead if parsed is not None else None
        if ahead is None:
            return []
        try:
            if ahead.step():
                return ["more", str(ahead.position)]
        except Exception:  # pylint: disable=broad-except
            pass
        parsed.ahead = None
        parsed.seen = True
        parsed.groups = ahead.groups + (ahead.tail or [])
        parsed.checkpoints = ahead.checkpoints
        parsed.module_count = ahead.module_count
        if parsed.handed is not None:
            parsed.handed = parsed.handed.settled(parsed.groups, len(ahead.source))
        return []

    @staticmethod
    def release(document):
        """Drops the kept parse of the editor keyed document, which is closed,
        with the syntax trees its groups keep. Returns []."""
        # pylint: disable=protected-access
        # A file is closed between keys: what requests left to free goes now.
        TolvaneEditorParser._dropped.clear()
        parsed = TolvaneEditorParser._documents.pop(document, None)
        if parsed is not None:
            groups = set(parsed.groups)
            if parsed.ahead is not None:
                groups.update(parsed.ahead.groups)
            for group in [group for group in TolvaneEditorParser._groups_with_statements
                          if group in groups]:
                TolvaneEditorParser._drop_statements(group)
        return []

    @staticmethod
    @_collector_held
    def syntax_check_step(document):
        """Carries on the check of the editor keyed document by about its
        limit: None while more is left, then the answer. ["lost"] when no
        check is under way, as after release_syntax_check."""
        # pylint: disable=protected-access
        TolvaneEditorParser._free_some()
        check = TolvaneEditorParser._syntax_checks.get(document)
        if check is None:
            return ["lost"]
        if check.answer is None:
            try:
                if check.run(check.limit) is None:
                    return None
            except Exception:  # pylint: disable=broad-except
                # Nothing of a check that failed is worth keeping.
                TolvaneEditorParser.release_syntax_check(document)
                return []
            TolvaneEditorParser._finish_check(document, check)
        return check.answer

    @staticmethod
    def release_syntax_check(document):
        """Drops what the syntax check keeps of the editor keyed document,
        and the check under way. Returns []."""
        TolvaneEditorParser._checked_documents.pop(document, None)
        TolvaneEditorParser._syntax_checks.pop(document, None)
        TolvaneEditorParser._check_parts.pop(document, None)
        return []

    @staticmethod
    def _joined_parts(document, part, first, last):
        """The whole text once its last part has come; None before that,
        ["lost"] for a last part whose first never came."""
        parts = TolvaneEditorParser._check_parts
        if first:
            parts.pop(document, None)
            if last:
                return part
            parts[document] = [part]
            while len(parts) > TolvaneEditorParser.MAX_DOCUMENTS:
                del parts[next(iter(parts))]
            return None
        pending = parts.get(document)
        if pending is None:
            return ["lost"] if last else None
        pending.append(part)
        if not last:
            return None
        del parts[document]
        return "".join(pending)

    @staticmethod
    def _free_later(items, start):
        """Leaves items[start:], where they are many, to later calls to free;
        those still held elsewhere stay."""
        if len(items) - start > TolvaneEditorParser.FREED_PER_CALL:
            TolvaneEditorParser._dropped.append(items[start:])

    @staticmethod
    def _free_some():
        """Frees a call's share of what _free_later left."""
        dropped = TolvaneEditorParser._dropped
        budget = TolvaneEditorParser.FREED_PER_CALL
        while dropped and budget > 0:
            items = dropped[-1]
            count = min(budget, len(items))
            del items[len(items) - count:]
            budget -= count
            if not items:
                dropped.pop()

    @staticmethod
    def _kept_document(document):
        """The kept parse of document, made the most recently asked."""
        documents = TolvaneEditorParser._documents
        parsed = documents.pop(document, None) or TolvaneEditorParser.ParsedDocument()
        documents[document] = parsed
        while len(documents) > TolvaneEditorParser.MAX_DOCUMENTS:
            del documents[next(iter(documents))]
        return parsed

    def _listing(self, obj, keywords, builtins, native_maya_parsing):
        """The names for obj once the text is visited."""
        # pylint: disable=redefined-outer-name
        self.process_parsed_data(obj)
        if obj is not None:
            if native_maya_parsing and not self.results:
                try:
                    self._parse_maya_fallback(obj)
                except Exception:  # pylint: disable=broad-except
                    pass
        else:
            if keywords:
                self.results.extend(self.KEYWORDS)
            if builtins:
                self.results.extend(self.BUILTINS)
        return self.sorted_results()

    def parse(self, source, filename="<unknown>"):
        self.classes = []
        self.functions = []
        self.visit(ast.parse(source, filename))

    def sorted_results(self):
        self.results = list(dict.fromkeys(self.results))
        names = [name for name in self.results
                 if isinstance(name, str) and name and name not in self.DUMMY_NAMES]
        public = sorted((name for name in names if not name.startswith("_")), key=str.lower)
        private = sorted((name for name in names if name.startswith("_")), key=str.lower)
        return public + private

    def parse_module(self, module):
        """The members of a dotted module or object path; never imports."""
        self.clear()
        try:
            if module == "object":
                return sorted(dir(object))
            loaded = sys.modules.get(module)
            if loaded is not None:
                return sorted(dir(loaded))
            prefixes = [key for key in list(sys.modules)
                        if module.startswith(key + ".") and sys.modules[key] is not None]
            if prefixes:
                key = max(prefixes, key=len)
                target = self._follow_attributes(sys.modules[key], module[len(key) + 1:].split("."))
                if target is not None:
                    return sorted(dir(target))
        except Exception:  # pylint: disable=broad-except
            pass
        return self._parse_unloaded_module(module)

    # ----------------------------------------------------------------- parsing

    def _parse_with_fallbacks(self, source, whole_failed=False):
        """Visits source, or what of it parses; whole_failed skips the whole text."""
        if not self._parse_attempts(source, whole_failed):
            self.clear()
            self._parse_import_lines(source)

    def _parse_attempts(self, source, whole_failed=False):
        """Parses source whole, then without the lines that cannot stand."""
        self.clear()
        if not whole_failed:
            try:
                self.parse(source)
                return True
            except Exception:  # pylint: disable=broad-except
                pass
            self.clear()
        kept = [line for line in source.split("\n")
                if re.match("^[A-Za-z_]", line.strip()) and not line.strip().endswith(".")]
        try:
            self.parse("".join(line + "\n" for line in kept))
            return True
        except Exception:  # pylint: disable=broad-except
            return False

    def _parse_import_lines(self, source):
        """Last resort: only the import lines, parsed once.

        Their names are gathered as a listing of their own would gather them,
        and the modules they bind stay known for the object being completed.
        """
        lines = [line for line in source.split("\n") if line.startswith(("import", "from"))]
        if self._parse_attempts("".join(line + "\n" for line in lines)):
            self._process_source()
        else:
            self.clear()

    # ------------------------------------------------------ kept documents

    def _visit_document(self, parsed, source, summaries=True, handed=None):
        """Visits source through the kept groups of parsed, brought up to date.

        False when source does not parse whole, or its visit fails; parsed
        then keeps its last groups, which still serve the next text. With
        summaries, the groups past the marker add only what they define.
        handed, when given, describes parsed's groups (see HandedText).
        """
        if self._whole_only(source, handed):
            # Line ends the groups do not split at, and a text Python refuses:
            # only the whole text's own parse knows what they make.
            return False
        groups = self._regroup(parsed.groups, source, handed)
        if groups is None:
            return False
        old = parsed.groups
        same = 0 if handed is None else min(handed.first_compared(), handed.head)
        if same and groups[same - 1] is not old[same - 1]:
            same = 0
        limit = min(len(old), len(groups))
        while same < limit and old[same] is groups[same]:
            same += 1
        # Base classes were listed from the loaded modules; new ones may
        # list differently.
        if parsed.module_count != len(sys.modules):
            parsed.checkpoints = {}
            parsed.module_count = len(sys.modules)
        kept = {index: state for index, state in parsed.checkpoints.items() if index <= same}
        self._free_later([state for index, state in parsed.checkpoints.items() if index > same], 0)
        parsed.groups = groups
        parsed.checkpoints = kept
        begin = max(kept, default=0)
        self.clear()
        if begin:
            self._restore(kept[begin])
        try:
            for index in range(begin, len(groups)):
                # The state past the marker holds only for this marker.
                if (index > begin and not self._marker_met()
                        and (index == same or index % self.CHECKPOINT_INTERVAL == 0)):
                    kept[index] = self._snapshot()
                self._visit_group(groups[index], summaries)
        except (TolvaneEditorParser.GroupUnreadable, TolvaneEditorParser.NeedsVisit):
            raise
        except Exception:  # pylint: disable=broad-except
            return False
        # As after a slice of the parse ahead.
        parsed.module_count = len(sys.modules)
        return True

    def _visit_group(self, group, summaries, later=True):
        """Visits the statements of group; past the marker, with summaries,
        adds what it defines as an earlier visit found it. With later, notes
        what it defines for those visits, unless that is known; returns the
        statements visited (None for those added)."""
        if summaries and self._marker_met() and group.later is not None:
            names = group.later[self.tolvane_lctr[1] >= 0]
            if names is not None:
                classes, functions, imports, importfroms, modules = names
                self.classes.extend(map(TolvaneEditorParser.LaterDefinition, classes))
                self.functions.extend(map(TolvaneEditorParser.LaterDefinition, functions))
                self.imports.extend(imports)
                self.importfroms.extend(importfroms)
                self.modules.update(modules)
                self.bound_modules.extend(modules)
                return None
        statements = group.body()
        for statement in statements:
            self.visit(statement)
        if later and group.later is None and self.MARKER not in group.text:
            group.later = (self._later_names(statements, False),
                           self._later_names(statements, True))
        return statements

    @staticmethod
    def _later_names(statements, in_function):
        """What statements define when visited past a marker that stands
        in a function or not: the names of the classes and functions, the
        imports, the "from" imports and the modules bound, or None when the
        visit fails. None of it depends on what comes before."""
        visitor = TolvaneEditorParser()
        visitor.names_only = True
        visitor.tolvane_lctr = [-1, 0 if in_function else -1]
        try:
            for statement in statements:
                visitor.visit(statement)
        except Exception:  # pylint: disable=broad-except
            return None
        return (tuple(parsed_class.name for parsed_class in visitor.classes),
                tuple(map(TolvaneEditorParser._name_of, visitor.functions)),
                tuple(visitor.imports), tuple(visitor.importfroms),
                tuple(visitor.modules.items()))

    def _regroup(self, old_groups, source, handed=None):
        """The statement groups of source, reusing the unchanged ones of old_groups.

        The groups that source begins and ends with are kept; only the text
        between them is parsed, and when it does not parse alone, the whole
        text is. None when source does not parse.
        """
        head, start, stop, tail = self._kept_ends(old_groups, source, handed)
        if start == stop:
            return old_groups[:head] + old_groups[tail:]
        middle = self._parsed_groups(source[start:stop])
        if middle is not None:
            return old_groups[:head] + middle + old_groups[tail:]
        if handed is not None and handed.origin:
            raise TolvaneEditorParser.WholeTextNeeded()
        return self._parsed_groups(source)

    @staticmethod
    def _whole_only(source, handed=None):
        """Whether source holds what only its whole parse reads right: line
        ends the groups do not split at, or a NUL, which Python refuses. A
        handed text had neither, so only what follows its unchanged start
        is looked at."""
        begin = 0 if handed is None else handed.unchanged - handed.origin
        return source.find("\r", begin) >= 0 or source.find("\0", begin) >= 0

    @staticmethod
    def _kept_ends(old_groups, source, handed=None):
        """(head, start, stop, tail): source begins with the texts of
        old_groups[:head], which end at start, and ends with those of
        old_groups[tail:], from stop on.

        With handed, which describes old_groups, the groups inside its
        unchanged start are taken without being compared; source is the text
        from its origin on, and so are the positions.
        """
        start, head = 0, 0
        if handed is not None:
            head = handed.first_compared()
            start = handed.starts[head] - handed.origin
        for group in itertools.islice(old_groups, head, None):
            end = start + len(group.text)
            # "not ending with a line break": the last line goes on.
            if (not source.startswith(group.text, start)
                    or (not group.text.endswith("\n") and end != len(source))):
                # Only the blank and comment lines after its statements
                # changed, as when the marker takes the place of the blank
                # lines above it: they go to the text parsed after it, and
                # the group keeps its statements and its place.
                own = group.text[:group.own]
                if (0 < len(own) < len(group.text) and source.startswith(own, start)
                        and TolvaneEditorParser.STATEMENT_FOLLOWS.match(source, start + len(own))):
                    group.text = own
                    start, head = start + len(own), head + 1
                break
            start, head = end, head + 1
        if head and not TolvaneEditorParser.STATEMENT_FOLLOWS.match(source, start):
            # What follows goes on with the last group's statement, as a line
            # typed into the body of the last function, or the rest of a class
            # that a text cut short ended.
            head -= 1
            start -= len(old_groups[head].text)
        if start < 0:
            # A group source does not hold all of.
            raise TolvaneEditorParser.WholeTextNeeded()
        stop, tail = TolvaneEditorParser._unchanged_tail(
            TolvaneEditorParser.GroupTexts(old_groups), source, start, head)
        if handed is not None:
            handed.head = head
        return head, start, stop, tail

    @staticmethod
    def _unchanged_tail(texts, source, start, head):
        """(stop, tail): source ends with texts[tail:] from stop on, whole
        lines that begin at start or later, tail no lower than head."""
        stop, tail = len(source), len(texts)
        # Runs of groups compared joined, as in _unchanged_head.
        run = TolvaneEditorParser.HEAD_RUN_GROUPS
        while tail > head:
            first = max(head, tail - run)
            texts_run = [texts[index] for index in range(first, tail)]
            joined = "".join(texts_run)
            begin = stop - len(joined)
            if (begin >= start and source.endswith(joined, begin, stop)
                    and (begin == 0 or source[begin - 1] == "\n")
                    and all(map(str.endswith, texts_run[:-1], itertools.repeat("\n")))):
                stop, tail = begin, first
                continue
            for text in reversed(texts_run):
                begin = stop - len(text)
                if (begin < start or not source.endswith(text, begin, stop)
                        or (begin > 0 and source[begin - 1] != "\n")):
                    return stop, tail
                stop, tail = begin, tail - 1
        return stop, tail

    @classmethod
    def _parsed_groups(cls, text):
        """_split_groups for the completion's kept parse: the new groups keep
        their syntax trees only while they are among the last visited."""
        groups = cls._split_groups(text)
        for group in groups or ():
            cls._keep_statements(group)
        return groups

    @staticmethod
    def _keep_statements(group):
        """Makes group the most recently visited of those that keep their
        syntax trees, and drops those of the oldest beyond the budget."""
        # pylint: disable=protected-access
        cls = TolvaneEditorParser
        kept = cls._groups_with_statements
        cls._characters_with_statements -= kept.pop(group, 0)
        kept[group] = len(group.text)
        cls._characters_with_statements += kept[group]
        while cls._characters_with_statements > cls.STATEMENT_CHARACTERS and len(kept) > 1:
            cls._drop_statements(next(iter(kept)))

    @staticmethod
    def _drop_statements(group):
        """Drops the syntax tree of group, parsed again when it is visited."""
        # pylint: disable=protected-access
        cls = TolvaneEditorParser
        cls._characters_with_statements -= cls._groups_with_statements.pop(group, 0)
        group.statements = None

    @classmethod
    def _split_groups(cls, text):
        """text parsed and cut into statement groups, or None when it does not
        parse; its error is then split_error."""
        try:
            statements = ast.parse(text).body
        except Exception as error:  # pylint: disable=broad-except
            # Without the frames it was raised through, which would keep
            # what they held, as the parse ahead and its text.
            TolvaneEditorParser.split_error = error.with_traceback(None)
            return None
        return [cls.StatementGroup(text[begin:end], members, own - begin)
                for begin, end, own, members in cls._group_bounds(text, statements)]

    @staticmethod
    def _group_bounds(text, statements, first_line=1):
        """(begin, end, own end, statements) of each statement group of text.

        statements are the parse of text, whose first line has the number
        first_line.
        """
        # Groups by first line (decorators included); statements that share a
        # line, as after ";", stay together.
        firsts, members, last_line = [], [], 0
        for statement in statements:
            first = min([statement.lineno] + [decorator.lineno for decorator in
                                              getattr(statement, "decorator_list", ())])
            if first > last_line or not members:
                firsts.append(first)
                members.append([])
            members[-1].append(statement)
            last_line = max(last_line, statement.end_lineno)
        if not members:
            return [(0, len(text), len(text), [])]
        line_starts = list(itertools.accumulate((len(line) + 1 for line in text.split("\n")),
                                                initial=0))
        # The first group also holds what comes before its statement.
        bounds = ([0] + [line_starts[first - first_line] for first in firsts[1:]]
                  + [len(text)])
        ends = [max(statement.end_lineno for statement in group) - first_line + 1
                for group in members]
        return [(bounds[i], bounds[i + 1], min(line_starts[ends[i]], bounds[i + 1]), members[i])
                for i in range(len(members))]

    @staticmethod
    def _fails_at_end(text):
        """Whether text, which _split_groups could not parse, may have failed
        only for what follows it: at its last line, or with something opened
        that its end leaves open."""
        error = TolvaneEditorParser.split_error
        if not isinstance(error, SyntaxError):
            return False
        message = str(error.msg)
        return ((error.lineno or 0) >= text.count("\n") or "was never closed" in message
                or message.startswith(("unterminated triple-quoted", "unexpected EOF")))

    # ------------------------------------------------------- syntax check

    @staticmethod
    def _check_document(document, source):
        """Raises the SyntaxError of ast.parse(source), parsing only what changed.

        The groups of the editor keyed document's last text that parsed are
        kept while the new text does not parse, so that each check compares
        with the same text.
        """
        # pylint: disable=protected-access
        checked = TolvaneEditorParser._checked_documents
        kept = checked.pop(document, None)
        try:
            if kept is None or "\r" in source or "\0" in source:
                # Line ends the groups do not split at, and a text Python
                # refuses: the whole text.
                kept = None
                statements = ast.parse(source).body
                if "\r" not in source:
                    kept = TolvaneEditorParser._group_texts(source, statements)
            else:
                kept = TolvaneEditorParser._check_changed(kept, source)
        finally:
            if kept is not None:
                checked[document] = kept
                while len(checked) > TolvaneEditorParser.MAX_DOCUMENTS:
                    del checked[next(iter(checked))]

    @staticmethod
    def _group_texts(text, statements, first_line=1):
        # pylint: disable=protected-access
        return [text[begin:end] for begin, end, _, _ in
                TolvaneEditorParser._group_bounds(text, statements, first_line)]

    @staticmethod
    def _unchanged_ends(kept, source):
        """(head, start, tail, stop): source begins with the group texts
        kept[:head] up to start and ends with kept[tail:] from stop on."""
        head, start = TolvaneEditorParser._unchanged_head(kept, source)
        stop, tail = TolvaneEditorParser._unchanged_tail(kept, source, start, head)
        return head, start, tail, stop

    @staticmethod
    def _unchanged_head(texts, source):
        """(head, start): source begins with texts[:head], up to start."""
        start, head = 0, 0
        # A long text has tens of thousands of groups: runs of them are
        # compared joined, and only a run that differs group by group.
        run = TolvaneEditorParser.HEAD_RUN_GROUPS
        while head < len(texts):
            texts_run = texts[head:head + run]
            joined = "".join(texts_run)
            if (source.startswith(joined, start)
                    and all(map(str.endswith, texts_run, itertools.repeat("\n")))):
                start, head = start + len(joined), head + len(texts_run)
                continue
            for text in texts_run:
                end = start + len(text)
                # A group not ending with a line break is the last: the line goes on.
                if (not source.startswith(text, start)
                        or (not text.endswith("\n") and end != len(source))):
                    return head, start
                start, head = end, head + 1
        return head, start

    @staticmethod
    def _start_check(document, source, limit):
        """Begins the check of source in slices from the groups it still
        begins and ends with; its answer, or None when it goes on."""
        # pylint: disable=protected-access
        cls = TolvaneEditorParser
        running = cls._syntax_checks.pop(document, None)
        if isinstance(running, cls.PlannedCheck):
            # What a planned check runs goes on; one never planned parsed
            # nothing, and the one before it counts.
            running = running.check if running.check is not None else running.running
        if "\0" in source:
            # Python refuses the text before it parses any of it.
            cls._checked_documents.pop(document, None)
            return cls._answer_of(cls._parse_error(source))
        if isinstance(running, cls.FollowingCheck) and running.check is None:
            running.source = source
            check = running
        elif (isinstance(running, cls.SlicedCheck) and running.answer is None and running.keep
              and running.walk is None and running.scan is None and not running.tail_count):
            check = cls.FollowingCheck(document, running, source, limit)
        elif len(source) > cls.PLAN_LATER_LIMITS * limit:
            check = cls.PlannedCheck(document, source, limit, running)
        else:
            check = cls._plan_check(document, source, limit, running)
        cls._syntax_checks[document] = check
        while len(cls._syntax_checks) > cls.MAX_DOCUMENTS:
            del cls._syntax_checks[next(iter(cls._syntax_checks))]
        try:
            # A planned check's first step comes with the next call.
            if not isinstance(check, cls.PlannedCheck) and check.run(limit) is not None:
                cls._finish_check(document, check)
        except Exception:  # pylint: disable=broad-except
            cls.release_syntax_check(document)
            return []
        return check.answer

    @staticmethod
    def _plan_check(document, source, limit, running):
        """The check of source from the kept groups of the document and
        those the check before (running) parsed."""
        # pylint: disable=protected-access
        cls = TolvaneEditorParser
        kept = cls._checked_documents.get(document)
        keep = "\r" not in source
        if not keep:
            # Python reads every line end as a line break; nothing is kept
            # of such a text, whose groups would not be its own.
            source = source.replace("\r\n", "\n").replace("\r", "\n")
            cls._checked_documents.pop(document, None)
            kept = None
        head, start, groups = 0, 0, []
        if kept:
            head, start = cls._unchanged_head(kept, source)
            groups = kept[:head]
        lines_before = (0, 0)
        if running is not None:
            running_head, running_start = cls._unchanged_head(running.groups, source)
            if running_start > start:
                groups, start = running.groups[:running_head], running_start
            # The text begins as the check before's did up to running_start:
            # so far, its count of lines holds.
            counted = getattr(running, "lines_before", lines_before)
            if counted[0] <= running_start:
                lines_before = counted
        stop, tail = len(source), []
        if kept:
            stop, first_tail = cls._unchanged_tail(kept, source, start, head)
            tail = kept[first_tail:]
        if groups and start < stop:
            # The changed text may go on with the statement before it, as an
            # indented block or an else.
            start -= len(groups[-1])
            groups = groups[:-1]
        return cls.SlicedCheck(source, list(groups), start, stop, tail, limit, keep, lines_before)

    @staticmethod
    def _finish_check(document, check):
        """Keeps the groups of a checked text that parsed; the check stays
        for the groups it parsed before an error."""
        checked = TolvaneEditorParser._checked_documents
        if check.answer == [] and check.keep:
            checked.pop(document, None)
            checked[document] = check.groups
            while len(checked) > TolvaneEditorParser.MAX_DOCUMENTS:
                del checked[next(iter(checked))]

    @staticmethod
    def _parse_error(source):
        try:
            ast.parse(source)
        except Exception as error:  # pylint: disable=broad-except
            return error
        return None

    @staticmethod
    def _check_changed(kept, source):
        """The group texts of source, which the kept group texts joined make;
        raises the SyntaxError of the whole of source.

        Text that begins at a group boundary after groups that parse begins
        where nothing is open, so the groups before never change what it
        parses to; it is parsed after as many empty lines, which keeps the
        line numbers. A part of the text that parses, ending at a boundary
        with kept groups after it, makes a text that parses. A part that does
        not gives the whole text's error when its error lies before the last
        group the part holds and does not depend on where the part ends;
        otherwise the part grows, twice as many kept groups each time, up to
        the end of the text.
        """
        # pylint: disable=protected-access
        cls = TolvaneEditorParser
        head, start, tail, stop = cls._unchanged_ends(kept, source)
        if start == stop:
            return kept[:head] + kept[tail:]
        backed = False
        while True:
            middle = source[start:stop]
            try:
                return kept[:head] + cls._group_texts(middle, ast.parse(middle).body) + kept[tail:]
            except SyntaxError as error:
                open_at_end = cls.OPEN_AT_END.search(error.msg or "")
            # Its first lines may go on with the statement before, as an
            # indented block or an else; that statement begins at column 0.
            if backed or head == 0:
                break
            backed, head = True, head - 1
            start -= len(kept[head])
        first_line = source.count("\n", 0, start) + 1
        count = 2
        while not open_at_end and tail + count < len(kept):
            end = stop + sum(len(text) for text in kept[tail:tail + count])
            part = cls._parse_part(source[start:end], first_line, len(kept[tail + count - 1]))
            if part is not None:
                return kept[:head] + part + kept[tail + count:]
            count *= 2
        return kept[:head] + cls._parse_part(source[start:], first_line)

    @staticmethod
    def _parse_part(part, first_line, last_length=None):
        """The group texts of part, the text from line first_line on; raises its
        SyntaxError where the whole text's is the same, None where it may not
        be: with last_length, part ends with a kept group that long, and an
        error at or after it, or one that says where part ends, may not be."""
        # pylint: disable=protected-access
        try:
            return TolvaneEditorParser._group_texts(
                part, ast.parse("\n" * (first_line - 1) + part).body, first_line)
        except SyntaxError as error:
            if last_length is None:
                raise
            last_group_line = first_line + part.count("\n", 0, len(part) - last_length)
            if (error.lineno is not None and error.lineno < last_group_line
                    and not TolvaneEditorParser.OPEN_AT_END.search(error.msg or "")):
                raise
        return None

    @staticmethod
    def _moved_down(error, lines):
        """error, of a text parsed alone, as the same text after so many
        lines gives it: its line numbers, and those its message names ("on
        line 3"), so many lines on."""
        if lines:
            error.msg = TolvaneEditorParser.LINE_IN_MESSAGE.sub(
                lambda found: f"line {int(found.group(1)) + lines}", str(error.msg))
            if error.lineno is not None:
                error.lineno += lines
            if error.end_lineno is not None:
                error.end_lineno += lines
        return error

    @staticmethod
    def _answer_of(error):
        """What the check answers for a parse's exception (None: it parsed)."""
        if not isinstance(error, SyntaxError):
            return []
        return [str(error).split(" (", maxsplit=1)[0], str(error.lineno or 1)]

    @staticmethod
    def _last_start_line(text):
        """The line number in text of the last line a statement group may
        begin with, the first line not counted; 0 for none."""
        last = None
        for last in TolvaneEditorParser.CHECK_GROUP_START.finditer(text, 0, len(text) - 1):
            pass
        return text.count("\n", 0, last.end()) + 1 if last else 0

    @staticmethod
    def _offset_in(text, line, offset):
        """The index in text of the 1-based line and column of an error."""
        start = 0
        for _ in range((line or 1) - 1):
            start = text.index("\n", start) + 1
        return start + max((offset or 1) - 1, 0)

    @staticmethod
    def _string_end(source, start):
        """Where the triple-quoted string that begins at start, with its
        prefix letters, ends in source; None when it runs to the end, -1 when
        no such string begins there. A backslash escapes the character after
        it, in raw strings too."""
        quote = start
        while quote < len(source) and source[quote] not in "'\"":
            quote += 1
        closer = source[quote:quote + 3]
        if closer not in ('"""', "'''"):
            return -1  # not where the error says it begins: unknown
        begin = at = quote + 3
        while True:
            found = source.find(closer, at)
            if found < 0:
                return None
            backslashes = 0
            while found - 1 - backslashes >= begin and source[found - 1 - backslashes] == "\\":
                backslashes += 1
            if backslashes % 2 == 0:
                return found + 3
            at = found + 1

    def _snapshot(self):
        # A visit only appends to these lists: a checkpoint keeps each with
        # its length, so that checkpoints share them instead of copies that
        # grow with the text, and taking one costs the same however many
        # names come before it. The variables and the modules are kept as
        # the writes to them.
        self._shorten_writes()
        lists = (self.results, self.classes, self.functions, self.imports, self.importfroms,
                 self.written_names, self.written_pairs, self.bound_modules)
        return lists + tuple(map(len, lists)), tuple(self.tolvane_lctr)

    def _shorten_writes(self):
        """Begins the writes anew from the dicts where most of them wrote
        names again (as a name bound at every step of a long script), so
        that restoring a checkpoint replays about as many writes as there
        are names, and this costs no more than the writes it drops."""
        slack = self.CHECKPOINT_INTERVAL
        if len(self.written_names) > 2 * len(self.variables) + slack:
            self.written_names = list(self.variables)
            self.written_pairs = list(self.variables.values())
        if len(self.bound_modules) > 2 * len(self.modules) + slack:
            self.bound_modules = list(self.modules.items())

    def _restore(self, state):
        lists, tolvane_lctr = state
        count = len(lists) // 2
        copies = [items[:length] for items, length in zip(lists[:count], lists[count:])]
        (self.results, self.classes, self.functions, self.imports, self.importfroms,
         self.written_names, self.written_pairs, self.bound_modules) = copies
        # A name written again keeps its first place and takes its last
        # value, as in the dicts the writes went to. The pairs are shared:
        # a visit replaces a pair, never changes one.
        self.variables = dict(zip(self.written_names, self.written_pairs))
        self.modules = dict(self.bound_modules)
        self.tolvane_lctr = list(tolvane_lctr)

    def generic_visit(self, node):
        # Expressions hold no definitions; not descending into them keeps the
        # visit shallow however deeply an expression nests.
        if not isinstance(node, ast.expr):
            super().generic_visit(node)

    def _visit_body(self, statements):
        for statement in statements:
            self.visit(statement)

    def _marker_met(self):
        return len(self.tolvane_lctr) == 2

    def _mark_location(self):
        self.tolvane_lctr = [self.class_index, self.function_index]

    def _current_class(self):
        return self.classes[self.class_index] if self.class_index >= 0 else None

    def _current_function(self):
        """The method or function being visited, or None."""
        if self.function_index < 0:
            return None
        parsed_class = self._current_class()
        functions = parsed_class.functions if parsed_class else self.functions
        return functions[self.function_index]

    def visit_FunctionDef(self, node):  # pylint: disable=invalid-name
        if self.function_index >= 0:
            return
        arguments = [argument.arg for argument in node.args.posonlyargs + node.args.args]
        decorators = [decorator.id for decorator in node.decorator_list
                      if isinstance(decorator, ast.Name)]
        function = self.ParsedFunction(node.name, arguments, decorators)
        parsed_class = self._current_class()
        if parsed_class is not None:
            if self.MARKER in arguments:
                self.results.extend(parsed_class.parent_members)
                self.results.extend(parsed_class.function_names())
                self.results.extend(["self", "cls", "__init__"])
            parsed_class.append_function(function)
            self.function_index = len(parsed_class.functions) - 1
        else:
            if self._marker_met() and self.tolvane_lctr[1] == -1:
                return
            self.functions.append(function)
            self.function_index = len(self.functions) - 1
        self._visit_body(node.body)
        if self.tolvane_lctr != [self.class_index, self.function_index]:
            # Of a function that does not hold the marker, a request asks
            # only the name once its body is visited: a kept parse holds
            # the name alone, which Python's garbage collector does not walk.
            functions = parsed_class.functions if parsed_class is not None else self.functions
            functions[self.function_index] = function.name
        self.function_index = -1

    def visit_ClassDef(self, node):  # pylint: disable=invalid-name
        parsed_class = self.ParsedClass(node.name)
        parsed_class.instance_names = self._instance_names(node)
        for base in node.bases:
            self._inherit(parsed_class, base)
        outer = self._current_class()
        if outer is not None:
            outer.classes.append(parsed_class)
            parsed_class.finish()
            return
        self.classes.append(parsed_class)
        # A class inside a function is visited as a class of its own: its
        # methods are not members of that function.
        enclosing_function = self.function_index
        self.class_index = len(self.classes) - 1
        self.function_index = -1
        self._visit_body(node.body)
        if self.tolvane_lctr[:1] != [self.class_index]:
            parsed_class.finish()
        self.class_index = -1
        self.function_index = enclosing_function

    def _inherit(self, parsed_class, base):
        if isinstance(base, ast.Attribute):
            module = self.expand_attribute(base)
            parts = module.split(".")
            base_name = next((".".join(parts[:count]) for count in range(1, len(parts) + 1)
                              if ".".join(parts[:count]) in self.modules), module)
        elif isinstance(base, ast.Name):
            module = base_name = base.id
        else:
            raise TypeError("unsupported base class expression")
        if self.names_only:
            return
        if base_name == self.MARKER:
            self.results.append("object")
        if base_name in self.modules:
            module = module.replace(base_name, self.modules[base_name], 1)
            members = TolvaneEditorParser().parse_module(module)
        elif base_name == "object":
            members = TolvaneEditorParser().parse_module("object")
        else:
            for parent in self.classes:
                if parent.name == base_name:
                    parsed_class.inherit(parent)
            return
        self._extend_new(parsed_class.parent_members, members)

    @staticmethod
    def _extend_new(items, more, key=None):
        """Appends the entries of more whose key items does not hold yet.

        What is left out would come after the same name in a request's list,
        whose later repeats are dropped.
        """
        held = set(map(key, items) if key else items)
        for item in more:
            name = key(item) if key else item
            if name not in held:
                held.add(name)
                items.append(item)

    @staticmethod
    def _name_of(definition):
        """The name of a class or function, or of one kept by its name."""
        return definition if isinstance(definition, str) else definition.name

    @staticmethod
    def _instance_names(node):
        """The special attributes an instance of the class node shows in dir().

        __module__ always; __slots__ when the body binds it, else the
        __dict__ and __weakref__ of every instance; __annotations__ when the
        body annotates a name.
        """
        slots = annotated = False
        pending = list(node.body)
        while pending:
            statement = pending.pop()
            if isinstance(statement, (ast.FunctionDef, ast.AsyncFunctionDef, ast.ClassDef)):
                continue
            if isinstance(statement, ast.AnnAssign):
                annotated = True
                targets = [statement.target]
            elif isinstance(statement, ast.Assign):
                targets = statement.targets
            elif isinstance(statement, ast.AugAssign):
                targets = [statement.target]
            else:
                targets = []
            slots = slots or any(isinstance(target, ast.Name) and target.id == "__slots__"
                                 for target in targets)
            pending.extend(child for child in ast.iter_child_nodes(statement)
                           if not isinstance(child, ast.expr))
        names = ["__module__"] + (["__slots__"] if slots else ["__dict__", "__weakref__"])
        return names + (["__annotations__"] if annotated else [])

    def visit_Import(self, node):  # pylint: disable=invalid-name
        if self.class_index >= 0 or self.function_index >= 0:
            return
        for alias in node.names:
            bound = alias.asname or alias.name
            self.imports.append(bound)
            self._bind_module(bound, alias.name)

    def visit_ImportFrom(self, node):  # pylint: disable=invalid-name
        if self.class_index >= 0 or self.function_index >= 0:
            return
        module = "." * node.level + (node.module or "")
        for alias in node.names:
            if alias.name == "*":
                continue
            bound = alias.asname or alias.name
            self.importfroms.append((module, bound))
            self._bind_module(bound, module + "." + alias.name)

    def _bind_module(self, name, module):
        self.modules[name] = module
        self.bound_modules.append((name, module))

    def visit_Assign(self, node):  # pylint: disable=invalid-name
        parsed_class = self._current_class()
        function = self._current_function()
        value_pair = self.variable_pair(node.value)
        for target in node.targets:
            for name, kind, pair in self._assignment_targets(target, value_pair, function):
                self._store_assignment(name, kind, pair, parsed_class, function)

    def _assignment_targets(self, target, value_pair, function):
        """(name, kind, pair) of each name the target binds; kind is the scope."""
        if isinstance(target, ast.Name):
            if target.id == self.MARKER:
                self._mark_location()
                if function is not None:
                    self.variables.update(function.variables)
                    for name in function.variables:
                        self._note_written(name)
                return []
            return [(target.id, "name", value_pair)]
        if isinstance(target, (ast.Tuple, ast.List)):
            found = []
            for element in target.elts:
                found.extend(self._assignment_targets(element, [None, None], function))
            return found
        owner = self._method_owner(target, function)
        return [(target.attr, owner, value_pair)] if owner else []

    def _method_owner(self, target, function):
        """"self" or "cls" for an attribute target on the method's own parameter."""
        if not (isinstance(target, ast.Attribute) and isinstance(target.value, ast.Name)):
            return None
        owner = target.value.id
        in_method = function is not None and self.class_index >= 0
        if in_method and owner in ("self", "cls") and owner in function.arguments:
            return owner
        return None

    def _store_assignment(self, name, kind, pair, parsed_class, function):
        if parsed_class is not None and function is not None:
            scopes = self._scopes(function.variables, parsed_class)
            resolved = self.resolve_variable(pair, scopes)
            if kind == "self":
                parsed_class.append_self_variable(name, resolved)
            elif kind == "cls":
                parsed_class.append_cls_variable(name, resolved)
            else:
                function.append_variable(name, resolved)
        elif parsed_class is not None:
            parsed_class.append_variable(name, [None, None])
        elif function is not None:
            function.append_variable(name, self.resolve_variable(
                pair, self._scopes(function.variables)))
        elif not self._marker_met():
            self.append_variable(name, self.resolve_variable(pair, self._scopes({})))

    def _scopes(self, local, parsed_class=None):
        empty = {}
        return {
            "local": local,
            "class": parsed_class.variables if parsed_class else empty,
            "module": self.variables,
            "self": parsed_class.self_variables if parsed_class else empty,
            "cls": parsed_class.cls_variables if parsed_class else empty,
        }

    def visit_If(self, node):  # pylint: disable=invalid-name
        test = node.test
        if isinstance(test, ast.Compare):
            test = test.left
        if isinstance(test, ast.Name) and test.id == self.MARKER:
            self._mark_location()
        self.generic_visit(node)

    def visit_While(self, node):  # pylint: disable=invalid-name
        if isinstance(node.test, ast.Name) and node.test.id == self.MARKER:
            self._mark_location()
        self.generic_visit(node)

    def visit_For(self, node):  # pylint: disable=invalid-name
        if not self._marker_met() and isinstance(node.target, ast.Name):
            function = self._current_function()
            if function is not None:
                function.append_variable(node.target.id, [None, None])
            elif self.class_index < 0:
                self.append_variable(node.target.id, [None, None])
        self.generic_visit(node)

    # --------------------------------------------------------------- variables

    @staticmethod
    def store_pair(variables, name, pair):
        """Records a pair; a name bound to values of different kinds is unknown."""
        old = variables.get(name)
        if old is not None and old[1] is not pair[1]:
            variables[name] = [None, None]
        else:
            variables[name] = pair

    def append_variable(self, name, pair):
        self.store_pair(self.variables, name, pair)
        self._note_written(name)

    def _note_written(self, name):
        """Notes the module-level variable name as just set, for the checkpoints."""
        self.written_names.append(name)
        self.written_pairs.append(self.variables[name])

    def expand_attribute(self, node):
        if isinstance(node.value, ast.Name):
            return node.value.id + "." + node.attr
        if isinstance(node.value, ast.Attribute):
            return self.expand_attribute(node.value) + "." + node.attr
        return node.attr

    def _called_name(self, function):
        if isinstance(function, ast.Name):
            return function.id
        if isinstance(function, ast.Attribute):
            return self.expand_attribute(function)
        return None

    def variable_pair(self, node):
        """[value, kind] describing what an assigned expression holds."""
        if isinstance(node, ast.Constant):
            if isinstance(node.value, str):
                return [str, ast.Constant]
            if isinstance(node.value, (int, float, complex)):
                return [node.value, ast.Constant]
            return [None, None]
        if isinstance(node, (ast.List, ast.ListComp)):
            return [list, ast.List]
        if isinstance(node, ast.Dict):
            return [dict, ast.Dict]
        if isinstance(node, ast.Tuple):
            return [tuple, ast.Tuple]
        if isinstance(node, ast.Name):
            return [node.id, ast.Name]
        if isinstance(node, ast.Attribute):
            return [self.expand_attribute(node), ast.Attribute]
        if isinstance(node, ast.Call):
            function = node.func.func if isinstance(node.func, ast.Call) else node.func
            name = self._called_name(function)
            return [name, ast.Call] if name else [None, None]
        return [None, None]

    @staticmethod
    def resolve_variable(pair, scopes):
        """Follows names and self/cls attributes to the pair they stand for."""
        seen = set()
        while (pair[1] is ast.Name or (pair[1] is ast.Attribute and isinstance(pair[0], str)
                                       and pair[0].startswith(("self.", "cls.")))):
            if pair[0] in seen:
                break
            seen.add(pair[0])
            found = None
            for scope in ("local", "class", "module"):
                if pair[0] in scopes[scope]:
                    found = scopes[scope][pair[0]]
                    break
            if found is None and pair[1] is ast.Attribute:
                owner, _, member = pair[0].partition(".")
                lookups = ("self", "class") if owner == "self" else ("cls", "class")
                for scope in lookups if member else ():
                    if member in scopes[scope]:
                        found = scopes[scope][member]
                        break
            if found is None or found == pair:
                break
            pair = found
        return pair

    # --------------------------------------------------------------- listing

    def process_parsed_data(self, obj):
        if obj is None:
            self._process_source()
        else:
            parts = obj.split(".")
            is_module = any(".".join(parts[:count]) in self.modules
                            for count in range(1, len(parts) + 1))
            if (obj == "self" or obj.startswith("self.")) and self._marker_met():
                self._process_self(obj)
            elif (obj == "cls" or obj.startswith("cls.")) and self._marker_met():
                self._process_cls(obj)
            elif obj in self.variables:
                self._process_variable(obj, self.variables)
            elif len(parts) == 2 and any(c.name == parts[0] for c in self.classes):
                for parsed_class in self.classes:
                    if parsed_class.name == parts[0] and parts[1] in parsed_class.variables:
                        self._process_variable(parts[1], parsed_class.variables)
            elif is_module:
                self._process_module(obj)
            else:
                self._process_class(obj)
        if "__call__" in self.results:
            self.results = []

    def _process_source(self):
        self.results.extend(parsed_class.name for parsed_class in self.classes)
        self.results.extend(map(self._name_of, self.functions))
        self.results.extend(self.imports)
        self.results.extend(self.variables)
        self.results.extend(name for _, name in self.importfroms)
        if self._marker_met() and self.tolvane_lctr[1] >= 0:
            class_index, function_index = self.tolvane_lctr
            functions = (self.classes[class_index].functions if class_index >= 0
                         else self.functions)
            self.results.extend(functions[function_index].arguments)

    def _marker_method(self, owner):
        """The class and method holding the marker when that method takes owner."""
        if not self._marker_met():
            return None
        class_index, function_index = self.tolvane_lctr
        if class_index < 0 or function_index < 0:
            return None
        parsed_class = self.classes[class_index]
        if owner not in parsed_class.functions[function_index].arguments:
            return None
        return parsed_class

    def _process_self(self, obj):
        parsed_class = self._marker_method("self")
        if parsed_class is not None:
            self._process_owner(obj, parsed_class, parsed_class.self_variables)

    def _process_cls(self, obj):
        parsed_class = self._marker_method("cls")
        if parsed_class is not None:
            self._process_owner(obj, parsed_class, parsed_class.cls_variables)

    def _process_owner(self, obj, parsed_class, owner_variables):
        owner, _, member = obj.partition(".")
        if not member:
            if owner == "self":
                # Every class derives from object, named as a base or not.
                self.results.extend(parsed_class.instance_names)
                self.results.extend(dir(object))
            self.results.extend(owner_variables)
            self.results.extend(parsed_class.variables)
            self.results.extend(parsed_class.parent_members)
            self.results.extend(parsed_class.function_names())
            return
        for name, pair in owner_variables.items():
            self.variables[owner + "." + name] = pair
        if obj in self.variables:
            self._process_variable(obj, self.variables)
        elif member in parsed_class.variables:
            self._process_variable(member, parsed_class.variables)

    def _process_variable(self, obj, variables):
        pair = variables[obj]
        seen = {obj}
        while pair[1] is ast.Name and pair[0] in variables and pair[0] not in seen:
            seen.add(pair[0])
            found = variables[pair[0]]
            if found == pair:
                break
            pair = found
        value, kind = pair
        if kind in (ast.Constant, ast.List, ast.Dict, ast.Tuple):
            self.results = dir(value)
        elif kind in (ast.Call, ast.Attribute):
            if any(parsed_class.name == value for parsed_class in self.classes):
                self._process_class(value)
            else:
                self.results = TolvaneEditorParser().parse_module(self._module_path(value))
        else:
            self.results = []
        if not self.results and value in self.modules:
            self._process_module(value)

    def _module_path(self, dotted):
        """dotted with its first component mapped to the module it was bound to."""
        first, dot, rest = dotted.partition(".")
        return self.modules.get(first, first) + dot + rest

    def _process_module(self, module):
        self.results = TolvaneEditorParser().parse_module(self._module_path(module))

    def _process_class(self, name):
        for parsed_class in self.classes:
            if parsed_class.name == name:
                self.results.extend(parsed_class.parent_members)
                self.results.extend(map(self._name_of, parsed_class.classes))
                self.results.extend(parsed_class.function_names())
                self.results.extend(parsed_class.variables)

    def _parse_maya_fallback(self, obj):
        """Members of a live object of the running interpreter's main namespace."""
        if self._marker_met() and self.tolvane_lctr != [-1, -1]:
            return
        parts = obj.split(".")
        namespace = vars(sys.modules["__main__"])
        if parts[0] in namespace:
            target = self._follow_attributes(namespace[parts[0]], parts[1:])
            if target is not None:
                self.results.extend(dir(target))

    @staticmethod
    def _follow_attributes(target, names):
        """The object reached through names, or None.

        A module's missing attribute is not asked for: a module-level
        __getattr__ may import on demand.
        """
        for name in names:
            if isinstance(target, type(sys)) and name not in vars(target):
                return None
            target = getattr(target, name)
        return target

    # ------------------------------------------------- modules not yet loaded

    @staticmethod
    def _find_source_spec(parts):
        """The deepest module of the dotted parts found without importing.

        Returns (spec, number of parts it covers) or (None, 0). Packages
        already loaded are searched through their own path.
        """
        spec, covered, search = None, 0, None
        for count in range(1, len(parts) + 1):
            name = ".".join(parts[:count])
            loaded = sys.modules.get(name)
            if loaded is not None:
                search = getattr(loaded, "__path__", None)
                if search is None:
                    break
                spec, covered, search = None, count, list(search)
                continue
            found = importlib.machinery.PathFinder.find_spec(name, search)
            if found is None:
                break
            spec, covered, search = found, count, found.submodule_search_locations
            if search is None:
                break
        return spec, covered

    def _parse_unloaded_module(self, module):
        """Lists a source module (.py) that is not loaded by reading it.

        Compiled extensions and modules inside archives would run code if
        imported, so they give no names.
        """
        try:
            found = self._source_file(module)
            reads = TolvaneEditorParser._module_reads
            if reads is not None:
                reads.append((module, found))
            if found is None:
                return []
            path, obj, _ = found
            if path in TolvaneEditorParser._modules_being_read:
                return []
            if reads is not None:
                return self._read_module(path, obj)
            # What a module lists follows from the files its read met (those
            # of the classes its classes derive from too) and the modules
            # loaded: while they stay, the last listing stands.
            key = (path, obj)
            kept = TolvaneEditorParser._modules_read.get(key)
            if (kept is not None and kept[0] == len(sys.modules)
                    and all(self._source_file(name) == was for name, was in kept[1])):
                return list(kept[2])
            TolvaneEditorParser._module_reads = reads = [(module, found)]
            try:
                names = self._read_module(path, obj)
            finally:
                TolvaneEditorParser._module_reads = None
            listings = TolvaneEditorParser._modules_read
            listings.pop(key, None)
            listings[key] = (len(sys.modules), tuple(reads), tuple(names))
            while len(listings) > TolvaneEditorParser.MAX_MODULES_READ:
                del listings[next(iter(listings))]
            return names
        except Exception:  # pylint: disable=broad-except
            return []

    def _source_file(self, module):
        """The source file a dotted module path names, the object it names
        inside it (None for the module), and the file's size and time; None
        for a module that is not read."""
        try:
            parts = module.split(".")
            spec, covered = self._find_source_spec(parts)
            if (spec is None or not isinstance(spec.loader, importlib.machinery.SourceFileLoader)
                    or not spec.origin or not spec.origin.endswith(".py")):
                return None
            path = os.path.realpath(spec.origin)
            stat = os.stat(path)
        except Exception:  # pylint: disable=broad-except
            return None
        if stat.st_size > self.MAX_MODULE_BYTES:
            return None
        return path, parts[-1] if covered < len(parts) else None, (stat.st_mtime_ns, stat.st_size)

    @staticmethod
    def _read_module(path, obj):
        with open(path, "rb") as source_file:
            # Honours the coding cookie and turns "\r\n" into "\n".
            text = importlib.util.decode_source(source_file.read())
        TolvaneEditorParser._modules_being_read.add(path)
        try:
            return TolvaneEditorParser().parse_source(text, obj)
        finally:
            TolvaneEditorParser._modules_being_read.discard(path)
