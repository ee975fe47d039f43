#!/usr/bin/env python3
"""Checks the engine's layering from its #include lines.

    engine_layers.py [--no-game] [--graph] ENGINE_DIR

--no-game  fails when any engine file includes a header of the game (game/...).
--graph    prints which engine folder includes which, and fails when the folders form a cycle
           (the layers only point down: a folder never reaches itself through its includes).

With neither option both checks run. Exit code 0 when every check passes, 1 otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]', re.MULTILINE)
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc', '.inl')


def engine_files(root):
    for folder, _, names in os.walk(root):
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def includes(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        return INCLUDE.findall(f.read())


def folder_of(root, path):
    rel = os.path.relpath(path, root).split(os.sep)
    return rel[0] if len(rel) > 1 else '.'  # '.' holds the files at the top of engine/


def check_no_game(root):
    bad = []
    for path in engine_files(root):
        for inc in includes(path):
            if inc.startswith('game/'):
                bad.append(f'{os.path.relpath(path, os.path.dirname(root))}: includes {inc}')
    for line in bad:
        print(f'engine includes the game: {line}')
    return not bad


def folder_graph(root):
    """{folder: {included folder: [files that include it]}}"""
    graph = {}
    for path in engine_files(root):
        src = folder_of(root, path)
        graph.setdefault(src, {})
        for inc in includes(path):
            parts = inc.split('/')
            if len(parts) < 3 or parts[0] != 'engine':
                continue
            dst = parts[1]
            if dst != src:
                graph[src].setdefault(dst, []).append(os.path.relpath(path, root))
    return graph


def find_cycle(graph):
    """A list of folders [a, b, ..., a] forming a cycle, or None."""
    state = {}  # folder -> 1 while on the walk, 2 when done
    stack = []

    def walk(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, {})):
            if state.get(nxt) == 1:
                return stack[stack.index(nxt):] + [nxt]
            if state.get(nxt) is None:
                found = walk(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = 2
        return None

    for node in sorted(graph):
        if state.get(node) is None:
            found = walk(node)
            if found:
                return found
    return None


def check_graph(root):
    graph = folder_graph(root)
    for src in sorted(graph):
        targets = sorted(graph[src])
        print(f'{src:10} -> {", ".join(targets) if targets else "(nothing)"}')
    cycle = find_cycle(graph)
    if not cycle:
        print('no cycle between the engine folders')
        return True
    print('cycle between the engine folders: ' + ' -> '.join(cycle))
    for a, b in zip(cycle, cycle[1:]):
        print(f'  {a} -> {b}: ' + ', '.join(sorted(set(graph[a][b]))))
    return False


def main(argv):
    opts = [a for a in argv if a.startswith('--')]
    args = [a for a in argv if not a.startswith('--')]
    unknown = set(opts) - {'--no-game', '--graph'}
    if len(args) != 1 or unknown:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = os.path.abspath(args[0])
    if not os.path.isdir(root):
        print(f'engine_layers: no such folder {root}', file=sys.stderr)
        return 2
    ok = True
    if not opts or '--no-game' in opts:
        ok = check_no_game(root) and ok
    if not opts or '--graph' in opts:
        ok = check_graph(root) and ok
    return 0 if ok else 1


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
