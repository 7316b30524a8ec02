"""The compiler's rules; each turns one kind of manifest into jobs."""
