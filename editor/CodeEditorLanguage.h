#pragma once
// The language of a tab. It chooses the highlighter, completer, parser and
// comment syntax, and which per-language settings apply.

enum CodeEditorLanguage { LanguageText = 0, LanguageMel = 1, LanguagePython = 2 };
