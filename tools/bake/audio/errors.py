"""The one error a bad source file raises: it names the file and the line."""


class BakeError(Exception):
    """A fault in a source file; str() reads "path:line: message" (line 0: the whole file)."""

    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: {message}" if line else f"{path}: {message}")
        self.path = path
        self.line = line
        self.message = message
