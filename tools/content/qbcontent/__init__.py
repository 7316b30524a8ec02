"""The content compiler: turns the readable sources in content/ into the files the game loads."""
