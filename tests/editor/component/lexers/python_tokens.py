"""Prints the comment, string, number and name tokens of a Python file as Python's own
tokenizer finds them: one line "KIND START END TEXT" per token, START and END byte offsets
(END exclusive), for the lexer tests.

  python_tokens.py FILE
"""
import sys
import tokenize


def main():
    path = sys.argv[1]
    with open(path, 'rb') as f:
        data = f.read()
    lines = data.splitlines(keepends=True)
    starts = [0]
    for line in lines:
        starts.append(starts[-1] + len(line))
    texts = [line.decode('utf-8') for line in lines]

    def offset(row, col):
        return starts[row - 1] + len(texts[row - 1][:col].encode('utf-8'))

    kinds = {tokenize.COMMENT: 'comment', tokenize.STRING: 'string',
             tokenize.NUMBER: 'number', tokenize.NAME: 'name'}
    with open(path, 'rb') as f:
        for token in tokenize.tokenize(f.readline):
            kind = kinds.get(token.type)
            if kind is None:
                continue
            start = offset(*token.start)
            end = offset(*token.end)
            word = token.string if kind == 'name' else '-'
            print(kind, start, end, word)


if __name__ == '__main__':
    main()
