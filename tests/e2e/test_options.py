import re

import pytest

from game import Game, run


@pytest.mark.parametrize(
    "args",
    [
        ["--bogus"],
        ["--size"],
        ["--size", "720"],
        ["--size", "0x1280"],
        ["--size", "720x1280x3"],
        ["--size", "99999x10"],
        ["--console", "-1"],
        ["--console", "65536"],
        ["--console", "port"],
        ["--seed", "abc"],
        ["--seed", "-3"],
        ["--seed", "18446744073709551616"],
        ["--time", "noon"],
        ["--host", "/no/such/file.json"],
        ["--server", "ftp://example.org"],
        ["--server", "127.0.0.1:8080"],
        ["--server", "http://"],
        ["stray"],
        ["--offline=maybe"],
    ],
)
def test_a_bad_option_is_one_line_and_status_2(args, tmp_path):
    status, out, err = run(*args, "--user-dir", str(tmp_path))
    assert status == 2, err
    assert out == ""
    assert len(err.splitlines()) == 1 and err.startswith("quillenbry: "), err


def test_help_and_version(tmp_path):
    status, out, _ = run("--help")
    assert status == 0
    for option in [
        "--user-dir",
        "--assets",
        "--size",
        "--headless",
        "--console",
        "--agent",
        "--seed",
        "--time",
        "--server",
        "--offline",
        "--host",
    ]:
        assert option in out
    status, out, _ = run("--version")
    assert status == 0 and re.fullmatch(r"quillenbry \d+\.\d+\.\d+\n", out)


# With no driver named, SDL would fall back on its invisible offscreen window; that is no display either.
@pytest.mark.parametrize("driver", [None, "x11"])
def test_no_display_says_so_and_names_headless(tmp_path, driver):
    env = {"PATH": "/usr/bin:/bin", "HOME": str(tmp_path)}
    if driver:
        env["SDL_VIDEODRIVER"] = driver
    status, _, err = run("--user-dir", str(tmp_path), env=env)
    assert status != 0
    assert "no display" in err and "--headless" in err


@pytest.mark.parametrize(
    "args",
    [
        ["--size", "360x640", "--seed", "0", "--time", "-5"],
        ["--seed", "18446744073709551615", "--server", "https://example.org/api?x=1", "--offline", "--agent"],
        ["--server", "HTTP://127.0.0.1:8080"],
    ],
)
def test_good_options_start_the_game(args):
    game = Game("--headless", *args)
    try:
        assert game.ask("step 1") == "done"
        assert game.ask("quit") == "done"
        assert game.wait() == 0
    finally:
        game.kill()
