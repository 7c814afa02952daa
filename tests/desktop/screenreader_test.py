#!/usr/bin/python3
"""Plays the real program through the accessibility bus, as a screen-reader player does: reads
every text and field name from the tree, plays a game by keys reading each problem from the tree,
reads the message boxes, and hears what Orca says.

It runs in a private desktop (Xvfb, openbox, session and accessibility buses), its ctest entry
desktop.screenreader.ScreenReaderTest, inside namespaces of its own where the system allows them; a
desktop that cannot start here is skipped. Inside a desktop it is a plain unittest file:
`python3 screenreader_test.py -v CLASS[.TEST]`."""

import json
import os
import re
import shutil
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
# The checkout is only read: no compiled modules are left in it.
sys.dont_write_bytecode = True
from accessiblegame import (ANSWER_CAPTION, FIELDS, CAPTION, OPERATIONS, RANGE_LABEL,  # noqa: E402
                            TITLE, DesktopTest, answer_of)
from accessibletree import (action_names, alert_text, children, descendants,  # noqa: E402
                            has_state, pyatspi, targets, text_of)
import privatedesktop  # noqa: E402
from privatedesktop import wait_for  # noqa: E402

PROBLEM = re.compile("\\d+ [-+\u00d7\u00f7] \\d+")

LABELS = [
    "=", RANGE_LABEL, "1. Scegli un'operazione", "2. Imposta l'intervallo su cui operare",
    "Minimo", "Massimo", "3. Per iniziare premi il tasto V. ",
    "(Premi il tasto S per fermare il tempo.)", ANSWER_CAPTION,
    "Calcolampo: esercizi di calcolo a tempo, software libero",
    "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?",
    "Secondi rimanenti", "Risposte corrette", "Risposte sbagliate",
]


def role_word(role):
    """The word Orca says for role, as this release's accessibility library gives it in English:
    AT-SPI 2.56 says "button" where ATK, which Orca 43 asks, says "push button"."""
    from gi.repository import Atspi
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    import gi
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    # ATK writes some names run together ("statusbar" for AT-SPI's "status bar").
    name = Atspi.role_get_name(role)
    atk_role = Atk.role_for_name(name)
    if atk_role == Atk.Role.INVALID:
        atk_role = Atk.role_for_name(name.replace(" ", ""))
    return Atk.role_get_localized_name(atk_role)


def problems_in(utterances):
    """Every problem ("7 + 4") that the utterances name."""
    return {match.group(0) for said in utterances for match in PROBLEM.finditer(said)}


class Orca:
    """Orca in the desktop, speaking into a log instead of a synthesizer."""

    def __init__(self, desktop):
        self.desktop = desktop
        prefs = desktop.path("orca")
        os.mkdir(prefs)
        shutil.copy(os.path.join(HERE, "orcaspeech.py"), prefs)
        with open(os.path.join(prefs, "orca-customizations.py"), "w", encoding="utf-8") as f:
            f.write("import orca.settings\n"
                    "orca.settings.speechServerFactory = 'orcaspeech'\n"
                    "orca.settings.speechFactoryModules = ['orcaspeech']\n")
        self.speech_log = desktop.path("speech.jsonl")
        env = dict(desktop.env, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="",
                   CALCOLAMPO_SPEECH_LOG=self.speech_log)
        args = ["orca", "-u", prefs]
        # CALCOLAMPO_E2E_DEBUG=FOLDER keeps Orca's debug log (every event, every utterance); the
        # folder must be under the working directory, /tmp is private to the desktop.
        if os.environ.get("CALCOLAMPO_E2E_DEBUG"):
            args += ["--debug-file",
                     os.path.join(os.environ["CALCOLAMPO_E2E_DEBUG"], "orca-debug.log")]
        self.process = desktop.start(args, env=env, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        self.wait_said("Screen reader on", since=0, timeout=90)

    def close(self):
        self.desktop.stop(self.process)

    def spoken(self):
        try:
            with open(self.speech_log, encoding="utf-8") as log:
                return [json.loads(line) for line in log if line.endswith("\n")]
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self.spoken())

    def speech(self, since):
        """What Orca has spoken since the mark: each utterance with whether it interrupts what
        was still being spoken."""
        return [s for s in self.spoken()[since:] if s["kind"] == "speech"]

    def said(self, since):
        return [s["text"] for s in self.speech(since)]

    def wait_said(self, text, since, timeout=privatedesktop.STEP_TIMEOUT):
        def heard():
            return any(text in said for said in self.said(since))
        try:
            wait_for(heard, f"Orca to say {text!r}", timeout=timeout)
        except AssertionError as error:
            raise AssertionError(f"{error}; it said {self.said(since)!r}") from None

    def wait_announced(self, text, since):
        """Waits until Orca has read a notification whose text holds text; returns the index of
        that text among what it said since the mark."""
        def heard():
            said = self.said(since)
            return next((i for i in range(1, len(said))
                         if "notification" in said[i - 1] and text in said[i]), None)
        try:
            return wait_for(heard, f"Orca to read the notification {text!r}")
        except AssertionError as error:
            raise AssertionError(f"{error}; it said {self.said(since)!r}") from None


class ScreenReaderTest(DesktopTest):
    # Catches a text that a screen reader cannot read, a field it cannot name, extents that point
    # nowhere, start and stop texts that cannot be pressed.
    def test_every_text_and_field_reads(self):
        program = self.program()
        labels = [o for o in descendants(program.frame)
                  if o.getRole() == pyatspi.ROLE_LABEL and has_state(o, pyatspi.STATE_SHOWING)]
        self.assertCountEqual([label.name for label in labels], LABELS)
        for label in labels:
            with self.subTest(label=label.name):
                self.assertEqual(text_of(label), label.name)
                area = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                self.assertTrue(area.width > 0 and area.height > 0)
                self.assertTrue(0 <= area.x and area.x + area.width <= 1280)
                x, y, width, height = label.queryText().getCharacterExtents(
                    0, pyatspi.DESKTOP_COORDS)
                self.assertTrue(area.x <= x < area.x + area.width and area.y <= y
                                and y + height <= area.y + area.height, (x, y, width, height, area))

        for name, (text, editable) in FIELDS.items():
            with self.subTest(field=name):
                field = program.field(name)
                self.assertEqual(text_of(field), text)
                self.assertEqual(has_state(field, pyatspi.STATE_EDITABLE), editable)
                self.assertEqual(field.name, name)
                # The answer field, named by the problem in a game, is never labelled by its
                # caption: Orca keeps a relation for up to a minute and would read both.
                if name == ANSWER_CAPTION:
                    self.assertEqual(targets(field, pyatspi.RELATION_LABELLED_BY), [])
                    continue
                [label] = targets(field, pyatspi.RELATION_LABELLED_BY)
                self.assertEqual(label.getRole(), pyatspi.ROLE_LABEL)
                self.assertEqual(label.name, name)
                self.assertEqual(targets(label, pyatspi.RELATION_LABEL_FOR), [field])
        self.assertFalse(has_state(program.equation_field(), pyatspi.STATE_EDITABLE))

        group = program.find(lambda o: o.getRole() == pyatspi.ROLE_PANEL
                             and o.name == "1. Scegli un'operazione", what="the operations")
        self.assertEqual([label.name for label in targets(group, pyatspi.RELATION_LABELLED_BY)],
                         ["1. Scegli un'operazione"])
        buttons = [c for c in children(group) if c.getRole() == pyatspi.ROLE_RADIO_BUTTON]
        self.assertEqual([b.name for b in buttons], OPERATIONS)
        self.assertEqual([b.name for b in buttons if has_state(b, pyatspi.STATE_CHECKED)],
                         ["Addizione"])

        status = program.find(lambda o: o.getRole() == pyatspi.ROLE_STATUS_BAR,
                              what="the status bar")
        self.assertEqual(
            [o.name for o in children(status) if o.getRole() == pyatspi.ROLE_TEXT],
            ["Secondi rimanenti", "Risposte corrette", "Risposte sbagliate"])
        for text in ("3. Per iniziare premi il tasto V. ",
                     "(Premi il tasto S per fermare il tempo.)"):
            self.assertEqual(action_names(program.label(text)), ["Press"])

    # Catches a screen-reader player who cannot choose the operation and the range, or learn
    # the problems, the counts, the correction or the summary.
    def test_whole_game_by_keys(self):
        program = self.program()
        # Multiplication from 2 to 5, from the keyboard; the focus starts in the equation field.
        program.keys("Tab", "Tab")
        program.wait_focus_on(program.find(lambda o: o.name == "Addizione"), "Addizione")
        program.keys("Down", "Down")
        multiplication = program.find(lambda o: o.name == "Moltiplicazione")
        program.wait_focus_on(multiplication, "Moltiplicazione")
        self.assertTrue(has_state(multiplication, pyatspi.STATE_CHECKED))
        program.keys("Tab")
        program.wait_focus_on(program.field("Minimo"), "Minimo")
        program.keys("2", "Tab")
        program.wait_focus_on(program.field("Massimo"), "Massimo")
        program.keys("5", "Tab")
        program.wait_focus_on(program.field("Secondi rimanenti"), "Secondi rimanenti")
        self.assertEqual(text_of(program.field("Minimo")), "2")
        self.assertEqual(text_of(program.field("Massimo")), "5")

        program.keys("v")
        answer_field = program.answer_field()
        program.wait_focus_on(answer_field, "the answer field")
        equation = program.problem_announced()
        for right in range(1, 4):
            self.assertRegex(equation, "^[2-5] \u00d7 [2-5]$")
            # Named by what stands to its left on the screen.
            self.assertEqual(answer_field.name, f"{equation} =")
            self.assertEqual(targets(answer_field, pyatspi.RELATION_LABELLED_BY), [])
            self.assertEqual(answer_field.description, "")
            program.type_number(answer_of(equation))
            program.keys("Return")
            equation = program.problem_announced(f". Risposte corrette {right}")
            self.assertEqual(text_of(program.field("Risposte corrette")), str(right))
            self.assertTrue(has_state(answer_field, pyatspi.STATE_FOCUSED))

        program.type_number(answer_of(equation) + 1)
        program.keys("Return")
        alert = wait_for(program.alert, "the correction")
        self.assertEqual(alert.name, TITLE)
        self.assertEqual(alert_text(alert),
                         f"Mi spiace, la risposta corretta \u00e8 {equation} = "
                         f"{answer_of(equation)}")
        self.assertEqual(program.close_alert(), (pyatspi.ROLE_PUSH_BUTTON, "OK"))
        program.problem_announced(". Risposte sbagliate 1")
        self.assertEqual(text_of(program.field("Risposte sbagliate")), "1")
        program.wait_focus_on(answer_field, "the answer field")

        program.keys("s")
        summary = wait_for(program.alert, "the summary")
        self.assertEqual(alert_text(summary),
                         "Hai dato 3 risposte corrette \n e 1 risposte sbagliate\n"
                         "Premi V per iniziare una nuova gara")
        program.close_alert()
        wait_for(lambda: program.equation() == "", "the problem to be cleared")
        # Out of a game the caption names the answer field again.
        self.assertEqual(answer_field.name, ANSWER_CAPTION)

    # Catches start and stop texts that cannot be pressed from the accessibility tree.
    def test_press_start_and_stop(self):
        program = self.program()
        program.label("3. Per iniziare premi il tasto V. ").queryAction().doAction(0)
        wait_for(program.equation, "the first problem")
        program.wait_focus_on(program.answer_field(), "the answer field")
        program.label("(Premi il tasto S per fermare il tempo.)").queryAction().doAction(0)
        summary = wait_for(program.alert, "the summary")
        self.assertTrue(alert_text(summary).startswith("Hai dato 0 risposte corrette"))
        program.close_alert()

    # Catches Orca saying nothing of the new problem, flooding the player with the countdown, or
    # not reading the correction, the counts or the seconds left when asked.
    def test_what_orca_says(self):
        if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                          capture_output=True, check=False).returncode == 0:
            self.skipTest("another Orca of this user runs here, and only one can")
        orca = Orca(self.desktop)
        self.addCleanup(orca.close)
        program = self.program()
        orca.wait_said(CAPTION, since=0)

        # Out of a game the answer field is read under its caption; on focus a range field is read
        # with its caption and its number.
        mark = orca.mark()
        program.keys("Tab")
        program.wait_focus_on(program.answer_field(), "the answer field")
        orca.wait_said(ANSWER_CAPTION, since=mark)
        mark = orca.mark()
        program.keys("Tab", "Tab", "Tab")
        program.wait_focus_on(program.field("Massimo"), "Massimo")
        orca.wait_said("Massimo", since=mark)
        orca.wait_said("12", since=mark)

        # V: the answer field, named by the problem, and the problem as a notification.
        mark = orca.mark()
        program.keys("v")
        equation = program.problem_announced()
        orca.wait_said(f"{equation} =", since=mark)
        orca.wait_announced(equation, since=mark)
        # Not a word of the caption the field was read under a moment ago.
        self.assertFalse([said for said in orca.said(mark) if ANSWER_CAPTION in said],
                         orca.said(mark))

        # Wrong answers, from the very first problem on, each as soon as the problem is heard,
        # the box closed as soon as it is read: the correction as the box opens; as the focus
        # comes back to the answer field, the field named by the next problem, and the count, and no
        # word of the problem answered, nor of the caption, not even on "where am I" right away.
        # Orca 48 keeps what it read of an object (its description, its text) for the rest of a
        # two-second round: a player this quick meets that only in some rounds, so a few boxes.
        for wrong in range(1, 5):
            mark = orca.mark()
            program.type_number(answer_of(equation) + 1)
            program.keys("Return")
            for said in ("alert", TITLE,
                         f"Mi spiace, la risposta corretta \u00e8 {equation} = "
                         f"{answer_of(equation)}",
                         f"OK {role_word(pyatspi.ROLE_PUSH_BUTTON)}"):
                orca.wait_said(said, since=mark)

            mark = orca.mark()
            program.close_alert()
            after = program.problem_announced(f". Risposte sbagliate {wrong}")
            orca.wait_announced(f"{after}. Risposte sbagliate {wrong}", since=mark)
            orca.wait_said(f"{after} =", since=mark)
            where_am_i = orca.mark()
            program.keys("KP_Enter")
            orca.wait_said(f"{after} =", since=where_am_i)
            self.assertLessEqual(problems_in(orca.said(mark)), {after},
                                 (equation, orca.said(mark)))
            self.assertFalse([said for said in orca.said(mark) if ANSWER_CAPTION in said],
                             orca.said(mark))
            equation = after

        # Right answers: the next problem and the count. Orca 48 also reads the field anew as its
        # name changes; the notification comes after it and cuts it short, so the problem is
        # heard once, and nothing of the field is read after the notification.
        for right in range(1, 4):
            mark = orca.mark()
            program.type_number(answer_of(equation))
            program.keys("Return")
            after = program.problem_announced(f". Risposte corrette {right}")
            announced = f"{after}. Risposte corrette {right}"
            notification = orca.wait_announced(announced, since=mark)
            speech = orca.speech(mark)
            said = [s["text"] for s in speech]
            self.assertLessEqual(problems_in(said), {after}, (equation, said))
            self.assertEqual(problems_in(said[notification + 1:]), set(), said)
            if problems_in(said[:notification]):
                self.assertTrue(speech[notification]["interrupt"], speech)
            equation = after

        # While the player thinks, the countdown runs and Orca stays silent.
        seconds = int(text_of(program.field("Secondi rimanenti")))
        mark = orca.mark()
        wait_for(lambda: int(text_of(program.field("Secondi rimanenti"))) <= seconds - 2,
                 "two seconds to pass")
        self.assertEqual(orca.said(mark), [])

        # "Where am I" in the answer field repeats the problem on screen.
        mark = orca.mark()
        program.keys("KP_Enter")
        orca.wait_said(f"{after} =", since=mark)
        self.assertEqual(problems_in(orca.said(mark)), {after}, orca.said(mark))

        # Asked for (Orca+KP_Enter twice: the status bar), the seconds left and the counts.
        mark = orca.mark()
        program.keys("--delay", "0", "Insert+KP_Enter", "Insert+KP_Enter")
        for said in (role_word(pyatspi.ROLE_STATUS_BAR), "Secondi rimanenti", "Risposte corrette",
                     "Risposte sbagliate"):
            orca.wait_said(said, since=mark)


if __name__ == "__main__":
    unittest.main()
