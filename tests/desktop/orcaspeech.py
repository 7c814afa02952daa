"""A speech server for Orca that speaks nothing and writes what it is asked to say, one JSON
object a line, to the file named by CALCOLAMPO_SPEECH_LOG."""

import json
import os
import time

from orca import speechserver


def _record(kind, text="", **extra):
    with open(os.environ["CALCOLAMPO_SPEECH_LOG"], "a", encoding="utf-8") as log:
        log.write(json.dumps(dict(kind=kind, text=text, time=time.monotonic(), **extra)) + "\n")


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Recorder"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._active = None

    def getInfo(self):
        return ["Recorder", "recorder"]

    def getVoiceFamilies(self):
        return []

    def speakCharacter(self, character, acss=None):
        _record("character", character)

    def speakKeyEvent(self, event, acss=None):
        _record("key", getattr(event, "event_string", str(event)))

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _record("speech", text, interrupt=bool(interrupt))

    def sayAll(self, utteranceIterator, progressCallback):
        for context, _ in utteranceIterator:
            _record("speech", context.utterance, interrupt=False)

    def stop(self):
        _record("stop")

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass
