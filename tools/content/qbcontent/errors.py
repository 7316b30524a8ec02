"""Faults in content sources, reported as `file:line: message`."""


class ContentError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}")
        self.path = str(path)
        self.line = line
        self.message = message

    def __reduce__(self):
        # Faults travel back from worker processes; rebuild them from all three fields.
        return (ContentError, (self.path, self.line, self.message))


class Faults:
    """Collects faults so that one run reports all of them, not just the first."""

    def __init__(self):
        self.items = []

    def add(self, path, line, message):
        self.items.append(ContentError(path, line, message))

    def extend(self, errors):
        self.items.extend(errors)

    def __bool__(self):
        return bool(self.items)

    def report(self):
        return "\n".join(str(e) for e in sorted(self.items, key=lambda e: (e.path, e.line, e.message)))
