"""A speech server for Orca that speaks nothing and writes what it is asked to say, one JSON
object a line, to the file named by CALCOLAMPO_SPEECH_LOG.

Orca 43 calls its speech server in camelCase (getSpeechServer, speakCharacter, sayAll, ...),
Orca 48 in snake_case (get_speech_server, speak_character, say_all, ...): both names are served,
so that whichever release runs, nothing it says is lost."""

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
        return [SpeechServer.get_speech_server()]

    @staticmethod
    def get_speech_server(info=None):
        if SpeechServer._active is None:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        SpeechServer._active = None

    def get_info(self):
        return ["Recorder", "recorder"]

    def getVoiceFamilies(self):
        return []

    def speak_character(self, character, acss=None):
        _record("character", character)

    def speak_key_event(self, event, acss=None):
        _record("key", getattr(event, "event_string", str(event)))

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            _record("speech", text, interrupt=bool(interrupt))

    def say_all(self, utterance_iterator, progress_callback):
        for context, _ in utterance_iterator:
            _record("speech", context.utterance, interrupt=False)

    def stop(self):
        _record("stop")

    def shutdown(self):
        pass

    def reset(self, text=None, acss=None):
        pass

    def list_output_modules(self):
        return []

    def getOutputModule(self):
        return ""

    def setOutputModule(self, module):
        pass

    def shouldChangeVoiceForLanguage(self, language, dialect=""):
        return False

    # Orca 43's names for the same calls.
    getSpeechServer = get_speech_server
    getInfo = get_info
    speakCharacter = speak_character
    speakKeyEvent = speak_key_event
    sayAll = say_all
