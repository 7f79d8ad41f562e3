// One tab at a time writes the game's data. Every tab of a browser shares one storage, and
// a tab writing it back from its own memory would undo another's saves, so the first tab
// takes the Web Lock and keeps it until it closes; a later tab learns that it is held, and
// its game plays on saving nothing (as a second desktop game on one folder does).
'use strict';
const KettlewickDataLock = {
  state: 'asking',  // then 'held', 'elsewhere' or 'unsupported'
  take(done) {
    if (!navigator.locks) {
      this.state = 'unsupported';
      done();
      return;
    }
    navigator.locks.request('kettlewick-data', { ifAvailable: true }, (lock) => {
      this.state = lock ? 'held' : 'elsewhere';
      done();
      // The lock is held while this promise is pending: for the page's life.
      return lock ? new Promise(() => {}) : undefined;
    }).catch((error) => {
      console.error('kettlewick: the data lock could not be asked for: ' + error);
      this.state = 'unsupported';
      done();
    });
  },
  mayWrite() { return this.state !== 'elsewhere'; },
};
